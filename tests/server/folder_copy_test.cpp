/*
 * Tests server::copyDatabase, which copies every table named by server::copiedTables() from one
 * connection into another and returns a CopyReport of per-table row counts and bills. Most tests
 * fill the original with the demo in SetUp and copy it into an empty folder. They then compare the
 * two through picture() and through bill balances from server::bill::figures. A refused copy
 * throws db::DbError with a message ending "Nothing was copied.", and expectRefused checks that
 * the target's picture has not changed. The FolderCopyFromAFolder tests open a data folder with
 * server::open as the original and check that its values arrive intact and that its files keep
 * every byte.
 */
#include "data_folder.h"
#include "folder_files.h"
#include "db/connection.h"
#include "db/counter.h"
#include "db/db_error.h"
#include "db/sqlite_backend.h"
#include "server/demo/demo_data.h"
#include "server/folder_copy.h"
#include "server/procedures/bill_figures.h"
#include "server/server.h"
#include "staging.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <iostream>

namespace {

using base::Money;

// Every row of every table there is, each row as its values in text, the rows sorted: two
// databases with equal pictures hold the same rows with the same values.
QHash<QString, QStringList> picture(db::Connection& c) {
    QHash<QString, QStringList> tables;
    for (const QString& table : server::copiedTables()) {
        const QStringList parts = table.split(QStringLiteral(".."));
        // A table this connection lacks gets no key at all, rather than an empty list.
        if (!c.tableExists(parts[0], parts[1]))
            continue;
        QStringList& rows = tables[table];
        c.forEachRow(QStringLiteral("SELECT * FROM ") + table, {}, [&](const db::Row& row) {
            QStringList values;
            // Each value carries its Qt type name, so an integer 1 and the text "1" differ. Null
            // is marked apart from the empty string.
            for (int i = 0; i < row.columnCount(); ++i)
                values << (row.isNull(i) ? QStringLiteral("<null>")
                                         : row.value(i).typeName() + QStringLiteral(":") +
                                               row.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        });
        // Rows are sorted because SELECT * gives no fixed order. Two tables holding the same rows
        // in a different order then compare equal.
        std::sort(rows.begin(), rows.end());
    }
    return tables;
}

// The balance of one admission or visit, computed from its lines by server::bill::figures.
Money balance(db::Connection& c, const char* idNum) {
    return server::bill::figures(c, QString::fromLatin1(idNum)).balance();
}

// The schema name a database has on a test folder's connection, for the SQLite statements
// that stage a failing copy.
QString schema(const char* database) {
    return db::SqliteBackend::schemaName(QString::fromLatin1(database));
}

class FolderCopy : public ::testing::Test {
protected:
    // Only the original is filled, so the target folder starts with no rows.
    void SetUp() override { server::demo::fillDemoData(from); }

    // Copies expecting a refusal whose message holds `expected` (and `cause`, if given); the
    // target must be as it was.
    void expectRefused(const QString& expected, const QString& cause = {}) {
        // The picture is taken before the copy so that anything the refused copy wrote shows up as
        // a difference.
        const auto before = picture(to);
        try {
            server::copyDatabase(from, to);
            // ADD_FAILURE records the failure without returning, so the picture check below still
            // runs if the copy succeeds.
            ADD_FAILURE() << "copied, expected: " << expected.toStdString();
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains(expected)) << e.message().toStdString();
            // When no cause is given, the empty QString is contained in any message, so only
            // `expected` is checked.
            EXPECT_TRUE(e.message().contains(cause)) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QStringLiteral("Nothing was copied.")))
                << e.message().toStdString();
        }
        EXPECT_TRUE(picture(to) == before);
    }

    testkit::DataFolder original;
    testkit::DataFolder target;
    // These references are declared after the two folders, so the folders already exist when the
    // references are bound.
    db::Connection& from = original.connection();
    db::Connection& to = target.connection();
};

TEST_F(FolderCopy, TheDemoArrivesRowForRowWithEveryBillsBalance) {
    const server::CopyReport report = server::copyDatabase(from, to);

    EXPECT_TRUE(picture(to) == picture(from));
    // There is one report entry per table in copiedTables, so a table the copy skipped shows up
    // here.
    ASSERT_EQ(report.tables.size(), server::copiedTables().size());
    for (const server::CopiedTable& t : report.tables) {
        EXPECT_EQ(t.copiedRows, t.originalRows) << t.table.toStdString();
        // originalRows must match a fresh count on the original. The report therefore counts the
        // real rows.
        EXPECT_EQ(t.originalRows,
                  from.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t.table).toLongLong())
            << t.table.toStdString();
    }
    // These floors keep the test from passing on an empty demo or an empty copy.
    EXPECT_GT(report.rows(), 300);
    EXPECT_GT(report.bills, 10);
    EXPECT_EQ(balance(to, "260001"), Money::fromString("33415.50"));
    EXPECT_EQ(balance(to, "000455B"), Money::fromString("3070.00"));
    // Every admission and visit number. UNION drops any number that appears in both tables.
    for (db::Recordset r = from.query("SELECT IDNum FROM Patient_Data..tbPatient UNION "
                                      "SELECT IDNum FROM Patient_Data..tbOutPatient");
         !r.eof(); r.next()) {
        // The Latin-1 bytes are held in `id` so that constData() stays valid for both balance
        // calls.
        const QByteArray id = r.text("IDNum").toLatin1();
        EXPECT_EQ(balance(to, id.constData()), balance(from, id.constData())) << id.data();
    }
}

// The copy draws the next number of each series where the original would.
TEST_F(FolderCopy, NumberSeriesGoOnWhereTheyStood) {
    server::copyDatabase(from, to);
    const struct {
        const char* table;
        const char* column;
    } counters[] = {{"Billing..tbBillChargeSlip", "LastChargeSlipNumber"},
                    {"Billing..tbBillingNumCounter", "LastNum"},
                    {"Billing..tbPARSLastRefNum", "Refnum"}};
    // One number is drawn from each series on each side. The draws agree only if the copy took
    // over the counter tables' last values.
    for (const auto& counter : counters)
        EXPECT_EQ(db::drawCounter(to, counter.table, counter.column),
                  db::drawCounter(from, counter.table, counter.column))
            << counter.table;
    // The same line is inserted on both sides. An equal lastInsertId means the copy's row ids go
    // on from the copied rows, and the id above 1 shows the table was not empty.
    const char* newLine = "INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount) "
                          "VALUES ('260001', 'LB', 10)";
    to.execute(newLine);
    from.execute(newLine);
    EXPECT_EQ(to.lastInsertId(), from.lastInsertId());
    EXPECT_GT(to.lastInsertId(), 1);
}

TEST_F(FolderCopy, ATargetWithAnyRowIsRefusedAndLeftAsItWas) {
    // A single row in either table is enough for a refusal, and the message names that table
    // exactly.
    const struct {
        const char* table;
        const char* insert;
    } cases[] = {
        {"Build_File..tbCoRevenueCode",
         "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description) VALUES ('ZZ', 'Z')"},
        {"Station..tbNurseCommunicationFile",
         "INSERT INTO Station..tbNurseCommunicationFile (IDNum) VALUES ('260001')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // A fresh folder for each case, so it holds only that case's one row.
        testkit::DataFolder used;
        used.connection().execute(c.insert);
        const auto before = picture(used.connection());
        try {
            server::copyDatabase(from, used.connection());
            ADD_FAILURE() << "copied into a database that is not empty";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("The database to copy into is not empty: %1 holds rows. A "
                                     "data folder is copied only into an empty database. Nothing "
                                     "was copied.")
                          .arg(QLatin1String(c.table)));
        }
        EXPECT_TRUE(picture(used.connection()) == before);
    }
    // Next the whole demo serves as the target; expectRefused also checks that its picture is
    // unchanged.
    server::demo::fillDemoData(to);
    expectRefused(QStringLiteral("is not empty"));
    EXPECT_THROW(server::copyDatabase(from, from), db::DbError);
}

TEST_F(FolderCopy, ATargetWithoutATableIsRefusedBeforeAnyRowIsWritten) {
    // The table is dropped through its SQLite schema name. The refusal must come before any row is
    // written, which the unchanged picture in expectRefused shows.
    to.execute(QStringLiteral("DROP TABLE %1.tbPatientProblem").arg(schema("Station")));
    expectRefused(QStringLiteral("has no table Station..tbPatientProblem"));
}

// Staged on the target: an insert that fails in the last database, rows that vanish, an
// amount that changes on its way in. Each copy is undone whole.
TEST_F(FolderCopy, ACopyThatFailsOrDiffersIsUndoneWhole) {
    const QString requests = QStringLiteral("Station..tbNurseCommunicationFile");
    const QString lines = QStringLiteral("Billing..tbBillDailyBill");
    // Each case stages one trigger on the target. The first refuses INSERT with the cause "disk
    // full". The second deletes each request row as it arrives, so the count check finds 0. The
    // third adds 1 to the amount of bill 260001's lines, so the balance check finds a difference.
    const struct {
        const QString& table;
        const char* afterInsert; // refused when null
        const char* when;
        const char* expected;
    } cases[] = {
        {requests, nullptr, "", "The copy stopped at Station..tbNurseCommunicationFile ("},
        {requests, "DELETE FROM tbNurseCommunicationFile WHERE RequestID = NEW.RequestID", "",
         "The copy of Station..tbNurseCommunicationFile holds 0 rows where the original holds"},
        {lines, "UPDATE tbBillDailyBill SET Amount = Amount + 1 WHERE LineID = NEW.LineID",
         "NEW.IDNum = '260001'", "The copy of bill 260001 owes"},
    };
    // The vanishing-rows case needs requests in the original; with none, 0 copied rows would
    // match.
    ASSERT_GT(from.scalar("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile").toInt(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.afterInsert)
            testkit::afterInsert(to, "stage", c.table, c.afterInsert, c.when);
        else
            testkit::refuseWrites(to, "stage", c.table, "INSERT", "disk full");
        expectRefused(QString::fromLatin1(c.expected),
                      c.afterInsert ? QString() : QStringLiteral("disk full"));
        // Each stage is removed before the next case, since two of the cases stage the same table.
        testkit::unstage(to, "stage", c.table);
    }
    // After all three refusals the bill lines table is still empty, so each copy was undone whole,
    // including the databases written before it failed.
    EXPECT_EQ(to.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill").toInt(), 0);
    // With the stages gone, the same target takes a full copy, so the failed copies left nothing
    // behind that would block it.
    server::copyDatabase(from, to);
    EXPECT_EQ(balance(to, "260001"), Money::fromString("33415.50"));
}

TEST_F(FolderCopy, AFiveThousandLineBillCopiesWithItsBalance) {
    {
        // All 5,000 lines go in under one transaction, which is committed before the copy starts.
        auto tx = from.transaction();
        from.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AdmDate) VALUES "
                     "('100001', 'H000207', '2026-12-01 08:00:00')");
        // Amounts run from 100.25 to 149.25 in cycles of 50. Each cycle sums 5,012.50 + 1,225 =
        // 6,237.50, and 100 cycles give 623,750.00, which clears the 500,000 floor below.
        for (int i = 0; i < 5000; ++i)
            from.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, "
                         "TransDate, Amount, DrCr) VALUES ('100001', 'LB', 'ITEM', ?, "
                         "'2026-12-02 09:00:00', ?, 'D')",
                         {QStringLiteral("CS%1").arg(i), 100.25 + i % 50});
        tx.commit();
    }
    const Money owed = balance(from, "100001");
    ASSERT_GT(owed, Money::fromString("500000"));

    QElapsedTimer timer;
    timer.start();
    const server::CopyReport report = server::copyDatabase(from, to);
    // Only the copy itself is timed. The figure is printed for reading, and it is bounded below at
    // 30 s.
    const qint64 ms = timer.elapsed();
    std::cout << "copy of the demo with a 5,000-line bill (" << report.rows() << " rows, "
              << report.bills << " bills): " << ms << " ms" << std::endl;

    EXPECT_EQ(balance(to, "100001"), owed);
    EXPECT_EQ(to.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '100001'")
                  .toInt(),
              5000);
    EXPECT_LT(ms, 30000);
}

// A data folder's dates are text; on the server they arrive as its dates and read back as the
// same text, and the '' a folder may keep for "no date" arrives as no date.
TEST(FolderCopyFromAFolder, ItsTextDatesArriveAsTheTargetsDates) {
    QTemporaryDir dir;
    const auto folder = server::open(dir.path());
    server::demo::fillDemoData(*folder);
    // Every request date is set to '', the form a folder may keep for "no date".
    folder->execute("UPDATE Station..tbNurseCommunicationFile SET RequestDate = ''");
    testkit::DataFolder target;
    db::Connection& to = target.connection();
    server::copyDatabase(*folder, to);
    // Both reads are compared as text, one for a date-time and one for a date only.
    for (const char* read :
         {"SELECT TransDate FROM Billing..tbBillDailyBill WHERE RefNum = 'OR-100411'",
          "SELECT BirthDate FROM Patient_Data..tbMaster WHERE HospNum = 'H000207'"}) {
        const QString text = folder->scalar(read).toString();
        EXPECT_FALSE(text.isEmpty()) << read;
        EXPECT_EQ(to.scalar(read).toString(), text) << read;
    }
    const int requests =
        folder->scalar("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile").toInt();
    ASSERT_GT(requests, 0);
    // On the server '' arrives as NULL; a SQLite target keeps ''.
    EXPECT_EQ(to.scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile "
                                       "WHERE RequestDate %1")
                            .arg(testkit::onServer() ? "IS NULL" : "= ''"))
                  .toInt(),
              requests);
}

// The original is opened for reading only: it is copied whole, and not a byte of its folder
// changes, neither by the copy nor by a save tried on it.
TEST(FolderCopyFromAFolder, TheOriginalOpenedReadOnlyIsCopiedAndKeptToTheByte) {
    QTemporaryDir dir;
    // The folder opened to fill the demo is a temporary. It is released at the end of this
    // statement, before the bytes are read.
    server::demo::fillDemoData(*server::open(dir.path()));
    const QMap<QString, QByteArray> before = testkit::bytesIn(dir.path());
    // The original is reopened read-only, with no missing files created and its files checked.
    const auto folder = server::open(
        dir.path(), {.createMissing = false, .checkFiles = true, .readOnly = true});
    testkit::DataFolder target;
    db::Connection& to = target.connection();
    const server::CopyReport report = server::copyDatabase(*folder, to);
    EXPECT_GT(report.bills, 0);
    EXPECT_EQ(balance(to, "260001"), balance(*folder, "260001"));
    // A write on the read-only original must throw; the byte check below shows it changed nothing.
    EXPECT_THROW(folder->execute("DELETE FROM Billing..tbBillDailyBill"), db::DbError);
    EXPECT_TRUE(testkit::bytesIn(dir.path()) == before);
}

// The original as other tools may leave it: files switched to keep a write-ahead log, or a
// journal SQLite does not play (empty, its header cleared). It is copied as it lies, nothing is
// made beside its files, and not a byte of its folder changes.
TEST(FolderCopyFromAFolder, AnOriginalKeepingALogOrALeftJournalIsCopiedAndKeptToTheByte) {
    // Writes Billing.db-journal beside the original with the given bytes. Its ASSERT only leaves
    // this lambda, not the test.
    const auto writeJournal = [](const QString& folder, const QByteArray& bytes) {
        QFile journal(QDir(folder).filePath("Billing.db-journal"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(bytes);
    };
    const struct {
        const char* name;
        std::function<void(const QString&)> leave;
    } cases[] = {
        {"files switched to a write-ahead log",
         [](const QString& folder) {
             for (const char* name : {"Billing.db", "Patient_Data.db"})
                 testkit::changeFileAlone(QDir(folder).filePath(name),
                                          "PRAGMA journal_mode = WAL");
         }},
        {"an empty journal", [&](const QString& folder) { writeJournal(folder, {}); }},
        {"a journal its header cleared",
         [&](const QString& folder) {
             QTemporaryDir cut;
             // A save cut short in a separate directory produces a real journal for Billing.db.
             // That journal is copied beside the original with its opening bytes zeroed.
             testkit::cutSave(QDir(folder).filePath("Billing.db"),
                              {"UPDATE tbBillDailyBill SET Amount = Amount + 1"}, cut.path());
             QByteArray journal = testkit::bytesIn(cut.path()).value("Billing.db-journal");
             writeJournal(folder, journal.replace(0, 28, QByteArray(28, '\0')));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        server::demo::fillDemoData(*server::open(dir.path()));
        // The fatal ASSERT inside a lambda only returns from the lambda, so this wrapper is what
        // stops the case.
        ASSERT_NO_FATAL_FAILURE(c.leave(dir.path()));
        const QMap<QString, QByteArray> before = testkit::bytesIn(dir.path());
        {
            const auto folder = server::open(
                dir.path(), {.createMissing = false, .checkFiles = true, .readOnly = true});
            testkit::DataFolder target;
            const server::CopyReport report = server::copyDatabase(*folder, target.connection());
            EXPECT_GT(report.bills, 0);
            EXPECT_EQ(balance(target.connection(), "260001"), balance(*folder, "260001"));
        }
        // The file names are compared first, so a new file made beside the original shows up by
        // name.
        EXPECT_EQ(testkit::bytesIn(dir.path()).keys(), before.keys());
        EXPECT_TRUE(testkit::bytesIn(dir.path()) == before);
    }
}

// An older folder's text goes to the server as it is, whatever control character it took (a
// vertical tab in an address, a bell in a name); a NUL, which the server cannot keep, stops
// the copy naming its table, row and column, and nothing is copied.
TEST(FolderCopyFromAFolder, StoredControlCharactersArriveAsTheyAreAndANulIsNamed) {
    QTemporaryDir dir;
    const auto folder = server::open(dir.path());
    // char(7) is a bell and char(11) a vertical tab, stored in the folder's text as they are.
    folder->execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, HouseStreet) "
                    "VALUES ('H1', 'BELL' || char(7), 'Blk 4' || char(11) || 'Lot 7')");
    const auto stored = [](db::Connection& c, const char* hospNum) {
        const db::Recordset r =
            c.query("SELECT LastName, HouseStreet FROM Patient_Data..tbMaster WHERE HospNum = ?",
                    {hospNum});
        return r.eof() ? QStringList() : QStringList{r.text("LastName"), r.text("HouseStreet")};
    };
    {
        testkit::DataFolder target;
        server::copyDatabase(*folder, target.connection());
        EXPECT_EQ(stored(target.connection(), "H1"),
                  (QStringList{QStringLiteral("BELL\a"), QStringLiteral("Blk 4\vLot 7")}));
    }
    folder->execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName) "
                    "VALUES ('H2', 'ACU' || char(0) || 'ÑA')");
    testkit::DataFolder target;
    db::Connection& to = target.connection();
    // A SQLite target keeps the NUL, so there the row must arrive exactly as stored.
    if (!testkit::onServer()) {
        server::copyDatabase(*folder, to);
        EXPECT_EQ(stored(to, "H2"), stored(*folder, "H2"));
        return;
    }
    try {
        server::copyDatabase(*folder, to);
        ADD_FAILURE() << "a NUL copied to the server";
    } catch (const db::DbError& e) {
        // The message names the table, the row's HospNum, the column, and the value with its NUL
        // shown as [U+0000].
        for (const char* named : {"Patient_Data..tbMaster", "HospNum \"H2\"", "column LastName",
                                  "ACU[U+0000]ÑA", "Nothing was copied."})
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(named)))
                << e.message().toStdString();
    }
    // H1 copied cleanly in the first copy, yet it is absent here: the copy that met the NUL was
    // undone whole.
    EXPECT_TRUE(stored(to, "H1").isEmpty());
}

} // namespace
