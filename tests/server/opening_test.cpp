#include "base/password_hash.h"
#include "data_folder.h"
#include "folder_files.h"
#include "db/db_error.h"
#include "server/demo/demo_data.h"
#include "server/server.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

const db::OpenOptions kExistingOnly{.createMissing = false};

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The refusal `open` raised for the folder, or "" when it opened.
db::DbError refusal(const QString& folder, const db::OpenOptions& options = kExistingOnly) {
    try {
        server::open(folder, options);
    } catch (const db::DbError& e) {
        return e;
    }
    return db::DbError({});
}

class ExistingFolder : public ::testing::Test {
protected:
    ExistingFolder() { server::open(dir.path()); }
    QString file(const QString& name) const { return dir.filePath(name); }
    // Puts the folder back to `bytes`, file for file.
    void restore(const QMap<QString, QByteArray>& bytes) {
        for (const QString& name : testkit::bytesIn(dir.path()).keys())
            ASSERT_TRUE(QFile::remove(file(name)));
        for (auto kept = bytes.begin(); kept != bytes.end(); ++kept) {
            QFile f(file(kept.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kept.value());
        }
    }

    QTemporaryDir dir;
};

TEST_F(ExistingFolder, AMissingFileIsRefusedByNameAndNothingIsCreated) {
    for (const QString missing : {"Medicare.db", "Station.db", "Billing.db"}) {
        SCOPED_TRACE(missing.toStdString());
        ASSERT_TRUE(QFile::rename(file(missing), file(missing + ".away")));
        const QStringList before = filesIn(dir.path());
        const db::DbError e = refusal(dir.path());
        EXPECT_EQ(e.kind(), db::DbError::Kind::Missing);
        EXPECT_TRUE(e.message().contains("The database file " + missing + " is missing from"))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(dir.path())));
        EXPECT_TRUE(e.message().contains("backup"));
        EXPECT_EQ(filesIn(dir.path()), before);
        ASSERT_TRUE(QFile::rename(file(missing + ".away"), file(missing)));
    }
    EXPECT_NO_THROW(server::open(dir.path(), kExistingOnly));
}

TEST(DataFolder, AFolderWithoutDatabasesIsRefusedAndPointsToTheDemo) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("hospital");
    const db::DbError e = refusal(empty);
    EXPECT_EQ(e.kind(), db::DbError::Kind::Missing);
    EXPECT_TRUE(e.message().contains("holds none of the hospital's databases"));
    EXPECT_TRUE(e.message().contains("VELMAR_DATA"));
    EXPECT_TRUE(e.message().contains("--demo"));
    EXPECT_FALSE(QDir(empty).exists());
}

TEST_F(ExistingFolder, ADamagedFileIsNamedWithWhatToDo) {
    for (const QString damaged : {"Patient_Data.db", "Billing.db"}) {
        SCOPED_TRACE(damaged.toStdString());
        QFile f(file(damaged));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
        f.close();
        const db::DbError e = refusal(dir.path());
        EXPECT_EQ(e.kind(), db::DbError::Kind::Damaged);
        EXPECT_TRUE(e.message().startsWith("The database file " + damaged + " in "))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Restore it from the last backup"));
        for (const QString other : {"Build_File.db", "Medicare.db", "Station.db", "Prepaid.db"})
            EXPECT_FALSE(e.message().contains(other));
    }
}

// An empty file (what a copy onto a full disk or a cut restore leaves) and another program's
// database under the name are refused like a damaged file, at the start as by the copy into a
// server, and not a byte of the folder changes.
TEST_F(ExistingFolder, AnEmptyOrForeignFileIsRefusedByNameAndNothingIsWritten) {
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        const char* why;
    } kinds[] = {
        {"0 bytes",
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         "(the file is empty)"},
        {"another program's, its log beside it", testkit::writeAheadLoggedDatabase,
         "(it holds none of the program's tables)"},
    };
    const db::OpenOptions atTheStart{.createMissing = false, .checkFiles = true};
    for (const QString& database : db::databaseNames()) {
        const QString name = db::databaseFileName(database);
        const QByteArray sound = testkit::bytesIn(dir.path()).value(name);
        for (const auto& kind : kinds) {
            SCOPED_TRACE((name + " of " + kind.name).toStdString());
            ASSERT_TRUE(QFile::remove(file(name)));
            ASSERT_NO_FATAL_FAILURE(kind.make(file(name)));
            const QMap<QString, QByteArray> before = testkit::bytesIn(dir.path());
            for (const db::OpenOptions& options : {kExistingOnly, atTheStart}) {
                const db::DbError e = refusal(dir.path(), options);
                EXPECT_EQ(e.kind(), db::DbError::Kind::Damaged);
                EXPECT_TRUE(e.message().startsWith("The database file " + name + " in " +
                                                   QDir::toNativeSeparators(dir.path())))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(kind.why)) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains("Restore it from the last backup"));
                EXPECT_TRUE(testkit::bytesIn(dir.path()) == before);
            }
            QFile::remove(file(name) + "-wal");
        }
        QFile restored(file(name));
        ASSERT_TRUE(restored.open(QIODevice::WriteOnly | QIODevice::Truncate));
        restored.write(sound);
    }
    EXPECT_NO_THROW(server::open(dir.path(), atTheStart));
}

// A file of an older program holds some of the tables, older: it is brought up to date.
TEST_F(ExistingFolder, AnOlderProgramsFileIsStillBroughtUpToDate) {
    {
        auto c = server::open(dir.path());
        c->execute("DROP TABLE Station..tbNurseCommunicationFile");
        c->execute("PRAGMA Station.user_version = 0");
    }
    auto c = server::open(dir.path(), {.createMissing = false, .checkFiles = true});
    EXPECT_TRUE(c->tableExists("Station", "tbNurseCommunicationFile"));
}

// Each file is told from the other five, also where two share a table's name (Station and
// Build_File, Billing and Patient_Data): one put in the place of another is refused naming the
// database it holds, before the upgrade would fill it with the empty tables of the other.
TEST_F(ExistingFolder, AnotherDatabasesFileIsRefusedByNameAndNothingIsWritten) {
    const struct {
        const char* copied;
        const char* over;
    } swaps[] = {
        {"Station.db", "Build_File.db"},   {"Build_File.db", "Station.db"},
        {"Patient_Data.db", "Billing.db"}, {"Billing.db", "Patient_Data.db"},
        {"Prepaid.db", "Medicare.db"},     {"Medicare.db", "Prepaid.db"},
    };
    const db::OpenOptions atTheStart{.createMissing = false, .checkFiles = true};
    const QMap<QString, QByteArray> sound = testkit::bytesIn(dir.path());
    for (const auto& swap : swaps) {
        const QString copied = swap.copied, over = swap.over;
        SCOPED_TRACE((copied + " over " + over).toStdString());
        ASSERT_TRUE(QFile::remove(file(over)));
        ASSERT_TRUE(QFile::copy(file(copied), file(over)));
        const QMap<QString, QByteArray> before = testkit::bytesIn(dir.path());
        for (const db::OpenOptions& options : {kExistingOnly, atTheStart}) {
            const db::DbError e = refusal(dir.path(), options);
            EXPECT_EQ(e.kind(), db::DbError::Kind::Damaged);
            EXPECT_TRUE(e.message().startsWith("The database file " + over + " in " +
                                               QDir::toNativeSeparators(dir.path()) +
                                               " cannot be read (it holds the tables of " +
                                               copied + ")"))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("Restore it from the last backup"));
            EXPECT_TRUE(testkit::bytesIn(dir.path()) == before);
        }
        restore(sound);
    }
    EXPECT_NO_THROW(server::open(dir.path(), atTheStart));
}

// A file stamped as holding the whole schema that lacks a table is damaged: the upgrade skips a
// current file, and the clerk would meet "no such table" in the middle of the work.
TEST_F(ExistingFolder, ACurrentFileLackingATableIsRefusedByNameAsDamaged) {
    const struct {
        const char* database;
        const char* table;
    } drops[] = {{"Billing", "tbBillDailyBill"}, {"Station", "tbPatientProblem"}};
    const QMap<QString, QByteArray> sound = testkit::bytesIn(dir.path());
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.table);
        server::open(dir.path())
            ->execute(QStringLiteral("DROP TABLE %1..%2").arg(drop.database, drop.table));
        const QMap<QString, QByteArray> before = testkit::bytesIn(dir.path());
        const db::DbError e = refusal(dir.path());
        EXPECT_EQ(e.kind(), db::DbError::Kind::Damaged);
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("The database file %1.db in %2 cannot be read (it lacks the table %3)")
                .arg(drop.database, QDir::toNativeSeparators(dir.path()), drop.table)))
            << e.message().toStdString();
        EXPECT_TRUE(testkit::bytesIn(dir.path()) == before);
        restore(sound);
    }
}

// A write-ahead log beside a file that keeps none (the program's never do) is another
// database's: opening the file would fold the log's pages into it and delete the log. The file
// and the log are named and kept to the byte; the start refuses before SQLite opens the file.
TEST_F(ExistingFolder, AStrayLogBesideAFileIsRefusedByNameAndBothAreKept) {
    {
        auto c = server::open(dir.path());
        for (int i = 0; i < 20; ++i)
            c->execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount) VALUES "
                       "('260001', 'LB', ?)",
                       {100 + i});
    }
    QTemporaryDir other;
    testkit::writeAheadLoggedDatabase(other.filePath("other.db"));
    for (const QString name : {"Billing.db", "Station.db"}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QFile::copy(other.filePath("other.db-wal"), file(name + "-wal")));
        const QMap<QString, QByteArray> before = testkit::bytesIn(dir.path());
        const db::DbError e = refusal(dir.path());
        EXPECT_EQ(e.kind(), db::DbError::Kind::Damaged);
        EXPECT_TRUE(e.message().startsWith("The database file " + name + " in " +
                                           QDir::toNativeSeparators(dir.path())))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(name + "-wal")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Nothing was changed"));
        EXPECT_TRUE(testkit::bytesIn(dir.path()) == before);
        ASSERT_TRUE(QFile::remove(file(name + "-wal")));
    }
    EXPECT_EQ(server::open(dir.path(), kExistingOnly)
                  ->scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill")
                  .toInt(),
              20);
}

// A save cut in the middle (the power gone) leaves the file half-written and its journal
// beside it: the start rolls it back, as SQLite does, and tells the file as its own.
TEST_F(ExistingFolder, AJournalOfTheFilesOwnCutSaveIsRolledBack) {
    server::open(dir.path())->execute(
        "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('260001', "
        "'LB', 100)");
    QTemporaryDir cut;
    const QString connection = QStringLiteral("cut save");
    {
        QSqlDatabase saving = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        saving.setDatabaseName(file("Billing.db"));
        ASSERT_TRUE(saving.open());
        QSqlQuery q(saving);
        // A small cache spills the save's pages into the file before its commit.
        ASSERT_TRUE(q.exec("PRAGMA cache_size = 2"));
        ASSERT_TRUE(q.exec("BEGIN"));
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO tbBillDailyBill (IDNum, RevenueID, "
                                              "Amount, ItemID) VALUES ('260001', 'LB', 1, '%1')")
                                   .arg(QString(400, QChar('a' + i % 26)))));
        // What the disk holds at the cut.
        for (const QString& name : testkit::bytesIn(dir.path()).keys())
            ASSERT_TRUE(QFile::copy(file(name), cut.filePath(name))) << name.toStdString();
        ASSERT_TRUE(q.exec("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(connection);
    ASSERT_TRUE(QFile::exists(cut.filePath("Billing.db-journal")));
    ASSERT_FALSE(testkit::bytesIn(cut.path()).value("Billing.db") ==
                 testkit::bytesIn(dir.path()).value("Billing.db"));

    auto c = server::open(cut.path(), {.createMissing = false, .checkFiles = true});
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill").toInt(), 1);
    EXPECT_FALSE(QFile::exists(cut.filePath("Billing.db-journal")));
}

TEST_F(ExistingFolder, AReadOnlyFileIsNamedBeforeAnythingIsTyped) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes read-only files";
    ASSERT_TRUE(QFile::setPermissions(file("Station.db"), QFileDevice::ReadOwner));
    const db::DbError e = refusal(dir.path());
    QFile::setPermissions(file("Station.db"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(e.kind(), db::DbError::Kind::ReadOnly);
    EXPECT_TRUE(e.message().contains("Station.db")) << e.message().toStdString();
}

// What the demo start does with the folder it is given: fills it, opens it as it is, or
// refuses it by name without creating anything.
TEST(DemoStart, FillsOnlyANewEmptyFolder) {
    enum class Outcome { Filled, Opened, Refused };
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        Outcome outcome;
        const char* named;
    } cases[] = {
        {"not there yet", [](const QString&) {}, Outcome::Filled, ""},
        {"empty", [](const QString& f) { QDir().mkpath(f); }, Outcome::Filled, ""},
        {"complete", [](const QString& f) { server::open(f); }, Outcome::Opened, ""},
        {"lacking Patient_Data.db",
         [](const QString& f) {
             server::open(f);
             QFile::remove(QDir(f).filePath("Patient_Data.db"));
         },
         Outcome::Refused, "Patient_Data.db"},
        {"lacking Billing.db",
         [](const QString& f) {
             server::open(f);
             QFile::remove(QDir(f).filePath("Billing.db"));
         },
         Outcome::Refused, "Billing.db"},
        {"holding something else",
         [](const QString& f) {
             QDir().mkpath(f);
             QFile notes(QDir(f).filePath("notes.txt"));
             notes.open(QIODevice::WriteOnly);
         },
         Outcome::Refused, "holds none of the hospital's databases"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath("hospital");
        c.make(folder);
        const QStringList before = filesIn(folder);
        int filled = 0;
        const auto fill = [&filled](db::Connection&) { ++filled; };
        try {
            server::prepareDataFolder(folder, fill);
            EXPECT_NE(c.outcome, Outcome::Refused);
        } catch (const db::DbError& e) {
            EXPECT_EQ(c.outcome, Outcome::Refused) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
            EXPECT_EQ(filesIn(folder), before);
        }
        EXPECT_EQ(filled, c.outcome == Outcome::Filled ? 1 : 0);
        if (c.outcome != Outcome::Refused) {
            EXPECT_NO_THROW(server::open(folder, kExistingOnly));
        }
    }
}

TEST(DemoUsers, EachHasAHashAndSaltOfItsOwn) {
    testkit::DataFolder folder;
    server::demo::fillDemoData(folder.connection());
    const db::Recordset users = folder.connection().query(
        "SELECT EmployeeID, PasswordHash FROM Billing..tbBilling_Users ORDER BY EmployeeID");
    QStringList hashes, salts;
    for (db::Recordset rs = users; !rs.eof(); rs.next()) {
        const QString hash = rs.text("PasswordHash");
        EXPECT_TRUE(base::verifyPassword("billing", hash)) << rs.text("EmployeeID").toStdString();
        hashes << hash;
        salts << hash.section(u'$', 4, 4);
    }
    ASSERT_EQ(hashes.size(), 3);
    EXPECT_EQ(QSet<QString>(hashes.begin(), hashes.end()).size(), 3);
    EXPECT_EQ(QSet<QString>(salts.begin(), salts.end()).size(), 3);
}

} // namespace
