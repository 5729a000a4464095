#include "base/password_hash.h"
#include "data_folder.h"
#include "folder_files.h"
#include "db/db_error.h"
#include "db/sqlite_backend.h"
#include "server/demo/demo_data.h"
#include "server/server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QVector>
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

// A save that adds charges enough to grow Billing.db, which journals the file's first page.
QStringList chargesGrowingTheFile() {
    QStringList writes;
    for (int i = 0; i < 300; ++i)
        writes << QStringLiteral("INSERT INTO tbBillDailyBill (IDNum, RevenueID, Amount, ItemID) "
                                 "VALUES ('260001', 'LB', 1, '%1')")
                      .arg(QString(400, QChar('a' + i % 26)));
    return writes;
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
// server, and not a byte of the folder changes; the log beside another program's is named first.
TEST_F(ExistingFolder, AnEmptyOrForeignFileIsRefusedByNameAndNothingIsWritten) {
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        const char* why;
        const char* toDo;
    } kinds[] = {
        {"0 bytes",
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         "cannot be read (the file is empty)", "Restore it from the last backup"},
        {"another program's, its log beside it", testkit::writeAheadLoggedDatabase,
         "cannot be opened: beside it lies", "Nothing was changed"},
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
                EXPECT_TRUE(e.message().contains(kind.toDo));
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

// An older program's stamp, not 0 (a program that stamped its files) and not current.
constexpr int kOlderStamp = 12345;

// A file of an older program lacks the tables later programs added: it is brought up to date.
TEST_F(ExistingFolder, AnOlderProgramsFileIsStillBroughtUpToDate) {
    const struct {
        const char* database;
        const char* table;
        int stamp;
    } olders[] = {{"Station", "tbNurseCommunicationFile", 0}, {"Billing", "tbORSchedule", kOlderStamp}};
    for (const auto& older : olders) {
        SCOPED_TRACE(older.table);
        {
            auto c = server::open(dir.path());
            c->execute(QStringLiteral("DROP TABLE %1..%2").arg(older.database, older.table));
            c->execute(QStringLiteral("PRAGMA %1.user_version = %2")
                           .arg(db::SqliteBackend::schemaName(older.database))
                           .arg(older.stamp));
        }
        auto c = server::open(dir.path(), {.createMissing = false, .checkFiles = true});
        EXPECT_TRUE(c->tableExists(older.database, older.table));
    }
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
// current file, and the clerk would meet "no such table" in the middle of the work. A file of an
// older program lacks only what later programs added: one lacking a table every program of its
// age made (the day's charges, the revenue codes, the patients, the discharge notices) is
// refused the same way, before the upgrade makes the table anew, empty, and stamps it current.
TEST_F(ExistingFolder, AFileLackingATableOfItsAgeIsRefusedByNameAsDamaged) {
    constexpr int kCurrent = -1;
    const struct {
        const char* database;
        const char* table;
        int stamp;
    } drops[] = {{"Billing", "tbBillDailyBill", kCurrent},
                 {"Station", "tbPatientProblem", kCurrent},
                 {"Billing", "tbBillDailyBill", 0},
                 {"Build_File", "tbCoRevenueCode", kOlderStamp},
                 {"Patient_Data", "tbMaster", 0},
                 {"Station", "TBNURSEDISCHARGENOTICE", kOlderStamp},
                 {"Medicare", "tbMedicarePF", kOlderStamp}};
    const QMap<QString, QByteArray> sound = testkit::bytesIn(dir.path());
    for (const auto& drop : drops) {
        SCOPED_TRACE((QStringLiteral("%1 stamped %2").arg(drop.table).arg(drop.stamp)).toStdString());
        {
            auto c = server::open(dir.path());
            c->execute(QStringLiteral("DROP TABLE %1..%2").arg(drop.database, drop.table));
            if (drop.stamp != kCurrent)
                c->execute(QStringLiteral("PRAGMA %1.user_version = %2")
                               .arg(db::SqliteBackend::schemaName(drop.database))
                               .arg(drop.stamp));
        }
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

// A write-ahead log beside a file is another database's or, where another tool switched the
// file to keep one, a log the program does not keep: opening the file would fold the log's
// pages into it and delete the log, whatever the file's header says. The file and the log are
// named and kept to the byte; the start refuses before SQLite opens the file.
TEST_F(ExistingFolder, AStrayLogBesideAFileIsRefusedByNameAndBothAreKept) {
    {
        auto c = server::open(dir.path());
        for (int i = 0; i < 20; ++i)
            c->execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount) VALUES "
                       "('260001', 'LB', ?)",
                       {100 + i});
    }
    const QMap<QString, QByteArray> sound = testkit::bytesIn(dir.path());
    QTemporaryDir other;
    testkit::writeAheadLoggedDatabase(other.filePath("other.db"));
    for (const QString name : {"Billing.db", "Station.db"})
        for (const bool switched : {false, true}) {
            SCOPED_TRACE((name + (switched ? " switched to a log" : "")).toStdString());
            if (switched)
                testkit::changeFileAlone(file(name), "PRAGMA journal_mode = WAL");
            ASSERT_FALSE(QFile::exists(file(name + "-wal")));
            ASSERT_TRUE(QFile::copy(other.filePath("other.db-wal"), file(name + "-wal")));
            const QMap<QString, QByteArray> before = testkit::bytesIn(dir.path());
            const db::DbError e = refusal(dir.path());
            EXPECT_EQ(e.kind(), db::DbError::Kind::Damaged);
            EXPECT_TRUE(e.message().startsWith("The database file " + name + " in " +
                                               QDir::toNativeSeparators(dir.path()) +
                                               " cannot be opened: beside it lies " + name +
                                               "-wal, a write-ahead log"))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("sqlite3 " + name + " \"PRAGMA journal_mode = "
                                             "DELETE\""))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("Nothing was changed"));
            EXPECT_TRUE(testkit::bytesIn(dir.path()) == before);
            restore(sound);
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
    ASSERT_NO_FATAL_FAILURE(testkit::cutSave(file("Billing.db"), chargesGrowingTheFile(), cut.path()));
    ASSERT_FALSE(testkit::bytesIn(cut.path()).value("Billing.db") ==
                 testkit::bytesIn(dir.path()).value("Billing.db"));

    auto c = server::open(cut.path(), {.createMissing = false, .checkFiles = true});
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill").toInt(), 1);
    EXPECT_FALSE(QFile::exists(cut.filePath("Billing.db-journal")));
    EXPECT_TRUE(c->openingNotes().isEmpty());
}

// A journal SQLite would play into a file that is not the file's own save, of the file as it
// lies now (another database's, a tool's, a later save's beside a file put back from a backup),
// or that is not whole, is refused by name before SQLite opens the file, at the start as by
// the copy into a server, and the file and the journal are kept to the byte.
TEST_F(ExistingFolder, AJournalNotOfTheFileAsItLiesIsRefusedByNameAndBothAreKept) {
    server::demo::fillDemoData(*server::open(dir.path()));
    const QMap<QString, QByteArray> sound = testkit::bytesIn(dir.path());
    QTemporaryDir scratch;
    // Another program's database with a save cut, its pages of `pageSize` bytes.
    const auto toolsJournal = [&](int pageSize) {
        const QString other = scratch.filePath(QStringLiteral("tool%1/other.db").arg(pageSize));
        QDir().mkpath(QFileInfo(other).path());
        QStringList made{QStringLiteral("PRAGMA page_size = %1").arg(pageSize),
                         "CREATE TABLE customers (id INTEGER PRIMARY KEY, name)"};
        // Saved more often than any file of the folder.
        for (int i = 0; i < 60; ++i)
            made << "INSERT INTO customers (name) VALUES ('ACME')";
        testkit::changeFileAlone(other, made);
        QStringList writes;
        for (int i = 0; i < 200; ++i)
            writes << QStringLiteral("INSERT INTO customers (name) VALUES ('%1')")
                          .arg(QString(300, QChar('a' + i % 26)));
        testkit::cutSave(other, writes, scratch.filePath("cut"));
        return testkit::bytesIn(scratch.filePath("cut")).value("other.db-journal");
    };
    const QByteArray tools = toolsJournal(4096);
    const QByteArray smallPaged = toolsJournal(1024);
    // The folder's own cut saves: of Station.db, and of Billing.db after one more save.
    QStringList notices;
    for (int i = 0; i < 300; ++i)
        notices << QStringLiteral("INSERT INTO TBNURSEDISCHARGENOTICE (IDNum, Remarks) VALUES "
                                  "('9%1', '%2')")
                       .arg(i)
                       .arg(QString(400, QChar('a' + i % 26)));
    testkit::cutSave(file("Station.db"), notices, scratch.filePath("station"));
    server::open(dir.path(), kExistingOnly)
        ->execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount) VALUES "
                  "('260001', 'LB', 50000)");
    testkit::cutSave(file("Billing.db"), chargesGrowingTheFile(), scratch.filePath("later"));
    const QByteArray laterSave = testkit::bytesIn(scratch.filePath("later")).value("Billing.db-journal");
    restore(sound);

    struct Case {
        QString name;
        QString beside;
        QByteArray journal;
        QString why;
    };
    QVector<Case> cases;
    for (const QString& database : db::databaseNames())
        cases.push_back({"a tool's", db::databaseFileName(database), tools,
                         "is not the file's own as the file lies now ("});
    cases.push_back({"a tool's of other pages", "Billing.db", smallPaged,
                     "(its pages are of 1024 bytes, the file's of 4096)"});
    cases.push_back({"Station.db's", "Billing.db",
                     testkit::bytesIn(scratch.filePath("station")).value("Station.db-journal"),
                     "is not the file's own as the file lies now"});
    cases.push_back({"a later save's beside the file put back", "Billing.db", laterSave,
                     "is not the file's own as the file lies now (it was written "});
    cases.push_back({"cut short", "Billing.db", laterSave.left(1000),
                     "a rollback journal that is not whole (its header counts "});
    cases.push_back({"cut within its header", "Billing.db", laterSave.left(20),
                     "a rollback journal that is not whole (it ends within its header)"});
    const db::OpenOptions atTheStart{.createMissing = false, .checkFiles = true};
    const db::OpenOptions toCopy{.createMissing = false, .checkFiles = true, .readOnly = true};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + " beside " + c.beside).toStdString());
        QFile journal(file(c.beside + "-journal"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(c.journal);
        journal.close();
        const QMap<QString, QByteArray> before = testkit::bytesIn(dir.path());
        for (const db::OpenOptions& options : {kExistingOnly, atTheStart, toCopy}) {
            const db::DbError e = refusal(dir.path(), options);
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("The database file %1 in %2 cannot be opened: beside it lies "
                               "%1-journal, a rollback journal that ")
                    .arg(c.beside, QDir::toNativeSeparators(dir.path()))))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.why)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("Nothing was changed"));
            EXPECT_FALSE(e.message().contains("damaged")) << e.message().toStdString();
            EXPECT_TRUE(testkit::bytesIn(dir.path()) == before);
        }
        restore(sound);
    }
    EXPECT_NO_THROW(server::open(dir.path(), atTheStart));
}

// A journal whole and of the file's size that does not hold the file's first page (a save that
// changed lines in place) cannot be told the file's own or not: before the start rolls it back
// it keeps the file and the journal as they lay, and says where. The copy into a server, which
// only reads, leaves the folder to such a start.
TEST_F(ExistingFolder, AJournalWithoutTheFilesFirstPageIsRolledBackWithBothKept) {
    {
        auto c = server::open(dir.path());
        for (int i = 0; i < 300; ++i)
            c->execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount, "
                       "HospNum) VALUES ('260001', 'LB', 1, ?)",
                       {QString(400, QChar('a' + i % 26))});
    }
    const QStringList inPlace{"UPDATE tbBillDailyBill SET HospNum = upper(HospNum)"};
    QTemporaryDir cut, backup, later;
    ASSERT_NO_FATAL_FAILURE(testkit::cutSave(file("Billing.db"), inPlace, cut.path()));
    // A backup put back beside the journal of a save cut after a later one.
    ASSERT_TRUE(QFile::copy(file("Billing.db"), backup.filePath("Billing.db")));
    testkit::changeFileAlone(file("Billing.db"),
                             "UPDATE tbBillDailyBill SET HospNum = replace(HospNum, 'a', 'b')");
    ASSERT_NO_FATAL_FAILURE(testkit::cutSave(file("Billing.db"), inPlace, later.path()));
    ASSERT_TRUE(QFile::remove(later.filePath("Billing.db")));
    ASSERT_TRUE(QFile::copy(backup.filePath("Billing.db"), later.filePath("Billing.db")));

    const struct {
        const char* name;
        QString folder;
    } cases[] = {{"the file's own", cut.path()}, {"a later save's beside a backup", later.path()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QMap<QString, QByteArray> lay = testkit::bytesIn(c.folder);
        ASSERT_TRUE(lay.contains("Billing.db-journal"));
        const db::DbError e = refusal(
            c.folder, {.createMissing = false, .checkFiles = true, .readOnly = true});
        EXPECT_TRUE(e.message().contains("beside it lies Billing.db-journal, left by a save in "
                                         "progress or cut short"))
            << e.message().toStdString();
        ASSERT_TRUE(testkit::bytesIn(c.folder) == lay);

        auto opened = server::open(c.folder, {.createMissing = false, .checkFiles = true});
        ASSERT_EQ(opened->openingNotes().size(), 1);
        const QString note = opened->openingNotes().front();
        EXPECT_TRUE(note.startsWith("Beside the database file Billing.db in " +
                                    QDir::toNativeSeparators(c.folder) +
                                    " lay Billing.db-journal"))
            << note.toStdString();
        EXPECT_TRUE(note.contains("as Billing.db.before-rollback and "
                                  "Billing.db-journal.before-rollback"))
            << note.toStdString();
        const QMap<QString, QByteArray> now = testkit::bytesIn(c.folder);
        EXPECT_TRUE(now.value("Billing.db.before-rollback") == lay.value("Billing.db"));
        EXPECT_TRUE(now.value("Billing.db-journal.before-rollback") ==
                    lay.value("Billing.db-journal"));
        EXPECT_FALSE(now.contains("Billing.db-journal"));
        EXPECT_EQ(opened->scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE HospNum = "
                                 "upper(HospNum)")
                      .toInt(),
                  0);
    }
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
