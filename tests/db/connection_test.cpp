/*
 * Tests the database layer in two parts. First, how each backend rewrites the program's portable
 * SQL and how procedure names are matched. Second, how a Connection behaves: bound values,
 * transactions nested or spanning several database files, per-table change marks, and statements
 * run again or walked row by row. DatabaseTest tests use the fixture's db and folder, with
 * folder.openAnother() standing in for a second workstation on the same data. Recordset tests
 * build their results in memory and need no connection.
 */
#include "data_folder.h"
#include "db/db_error.h"
#include "db/postgres_backend.h"
#include "db/procedure_registry.h"
#include "db/sqlite_backend.h"

namespace {

using testkit::DatabaseTest;

// Only the known database names before ".." or ".dbo." are rewritten: Billing becomes main, others
// take their canonical case (PATIENT_DATA to Patient_Data), and spaces around the dots fall away.
// Text inside quotes is left alone, including after a doubled quote, and so is a longer name such
// as MyBilling.
TEST(SqliteBackend, TranslatesDatabaseQualifiedNames) {
    const db::SqliteBackend backend;
    const struct {
        const char* portable;
        const char* sqlite;
    } cases[] = {
        {"select * from Billing..tbBillDailyBill", "select * from main.tbBillDailyBill"},
        {"select * from PATIENT_DATA..tbPatient p", "select * from Patient_Data.tbPatient p"},
        {"select billing.dbo.fn_X('1')", "select main.fn_X('1')"},
        {"from Build_File . . tbCoRevenueCode", "from Build_File.tbCoRevenueCode"},
        {"where Remarks = 'Billing..tbX'", "where Remarks = 'Billing..tbX'"},
        {"where a = 'it''s Station..x' and Station..y = 1",
         "where a = 'it''s Station..x' and Station.y = 1"},
        {"select * from MyBilling..t", "select * from MyBilling..t"},
        {"select GetDate() as CurDate", "select datetime('now','localtime') as CurDate"},
        {"select 'GetDate()'", "select 'GetDate()'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backend.translate(QString::fromUtf8(c.portable)), QString::fromUtf8(c.sqlite))
            << c.portable;
}

TEST(PostgresBackend, WritesTheProgramsSqlInTheServersDialect) {
    // The catalogue is keyed by lowercase schema.table. It gives each table's key columns and a
    // column to return on insert, empty when there is none: tbpair has the key K1, K2 and nothing
    // to return, and tbline has LineID for both.
    const db::PostgresBackend backend([] {
        db::KeyCatalogue keys;
        keys.insert("billing.tbpair", {{"K1", "K2"}, {}});
        keys.insert("station.tbline", {{"LineID"}, "LineID"});
        return keys;
    });
    // Traced cases: INSERT OR REPLACE into tbPair conflicts on the key (K1, K2) and updates only
    // the other columns, V and W. The insert into tbLine gains RETURNING LineID. GLOB becomes an
    // anchored regex, with * as .*, ? as . and a literal dot escaped. An unnamed derived table
    // gets the alias velmar_sub1 even though a quoted ')' sits inside it. A trailing semicolon is
    // dropped before ON CONFLICT is added.
    const struct {
        const char* portable;
        const char* server;
    } cases[] = {
        {"SELECT * FROM Billing..tbA a JOIN Patient_Data.dbo.tbB b ON 1 = 1",
         "SELECT * FROM billing.tbA a JOIN patient_data.tbB b ON 1 = 1"},
        {"SELECT GetDate() AS Now", "SELECT LOCALTIMESTAMP(0) AS Now"},
        {"SELECT 1 FROM t WHERE Name LIKE ? ESCAPE '\\' AND FoldCase(N) = FoldCase(?)",
         "SELECT 1 FROM t WHERE Name ILIKE ? ESCAPE '\\' AND lower(N) = lower(?)"},
        {"SELECT 'Billing..x LIKE GetDate()' FROM t", "SELECT 'Billing..x LIKE GetDate()' FROM t"},
        {"SELECT IDNum FROM t WHERE IDNum NOT GLOB '*[^0-9]*' OR a GLOB 'A?.b*'",
         "SELECT IDNum FROM t WHERE IDNum !~ '^.*[^0-9].*$' OR a ~ '^A.\\.b.*$'"},
        {"SELECT x FROM t ORDER BY rowid LIMIT -1", "SELECT x FROM t ORDER BY ctid LIMIT ALL"},
        {"SELECT n FROM (SELECT 'a)' AS n FROM (SELECT 1) s) WHERE n <> ''",
         "SELECT n FROM (SELECT 'a)' AS n FROM (SELECT 1) s) AS velmar_sub1 WHERE n <> ''"},
        {"INSERT OR IGNORE INTO Billing..tbPair (K1, K2, V) VALUES (?, ?, ?);",
         "INSERT INTO billing.tbPair (K1, K2, V) VALUES (?, ?, ?) ON CONFLICT DO NOTHING"},
        {"INSERT OR REPLACE INTO tbPair (K1, K2, V, W) VALUES (?, ?, ?, ?)",
         "INSERT INTO tbPair (K1, K2, V, W) VALUES (?, ?, ?, ?) ON CONFLICT (K1, K2) DO UPDATE "
         "SET V = EXCLUDED.V, W = EXCLUDED.W"},
        {"INSERT INTO Station..tbLine (Name) VALUES (?)",
         "INSERT INTO station.tbLine (Name) VALUES (?) RETURNING LineID AS velmar_inserted_id"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backend.translate(QString::fromUtf8(c.portable)), QString::fromUtf8(c.server))
            << c.portable;
}

// The name is lowercased and the owner (dbo, or the empty one of "..") is dropped; a name with no
// database part is refused.
TEST(ProcedureRegistry, NamesMatchWithoutRegardToCaseOrOwner) {
    EXPECT_EQ(db::ProcedureRegistry::normalise("Billing..sp_X"), "billing.sp_x");
    EXPECT_EQ(db::ProcedureRegistry::normalise("BILLING.dbo.SP_X"), "billing.sp_x");
    EXPECT_THROW(db::ProcedureRegistry::normalise("sp_X"), db::DbError);
}

// The quote and statement terminator reach the table only as a bound value, so the text comes back
// byte for byte and tbMaster still exists for the lookup.
TEST_F(DatabaseTest, BoundTextRoundTripsUnchanged) {
    const QString hostile = QStringLiteral("O'Brien'); DROP TABLE tbMaster; --");
    db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES (?, ?)",
               {"H1", hostile});
    EXPECT_EQ(
        db.scalar("SELECT LastName FROM Patient_Data..tbMaster WHERE LastName = ?", {hostile}),
        hostile);
}

// A NULL field reads as empty text, so only isNull tells it from "". Once the cursor has passed
// the last row, even a real column name throws.
TEST_F(DatabaseTest, RecordsetFieldsByNameWithoutRegardToCase) {
    db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES ('H1', NULL)");
    db::Recordset rs = db.query("SELECT HospNum, LastName FROM Patient_Data..tbMaster");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("hospnum"), "H1");
    EXPECT_TRUE(rs.isNull("LASTNAME"));
    EXPECT_EQ(rs.text("LastName"), "");
    EXPECT_THROW(rs.field("Missing"), db::DbError);
    rs.next();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.field("HospNum"), db::DbError);
}

// The third insert names a missing table, so the transaction is destroyed uncommitted, and the
// rows already written to two different database files are both undone.
TEST_F(DatabaseTest, FailedTransactionAcrossDatabasesLeavesNeither) {
    const auto count = [&](const char* table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    };
    EXPECT_THROW(
        {
            auto tx = db.transaction();
            db.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum) VALUES ('1', 'H1')");
            db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, Amount) VALUES ('1', 10)");
            db.execute("INSERT INTO Billing..tbNoSuchTable VALUES (1)");
            tx.commit();
        },
        db::DbError);
    EXPECT_EQ(count("Patient_Data..tbPatient"), 0);
    EXPECT_EQ(count("Billing..tbBillDailyBill"), 0);
    EXPECT_FALSE(db.inTransaction());

    // Committed work reaches both files, and another workstation sees it.
    {
        // The same two inserts, now committed, must be visible to a separate connection in both
        // files.
        auto tx = db.transaction();
        db.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum) VALUES ('1', 'H1')");
        db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, Amount) VALUES ('1', 10)");
        tx.commit();
    }
    auto other = folder.openAnother();
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM Patient_Data..tbPatient").toInt(), 1);
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill").toInt(), 1);
}

// The inner transaction ends without commit, so only its own DROP row is undone and the outer
// commit keeps KEEP.
TEST_F(DatabaseTest, InnerTransactionRollsBackAloneInsideAnOuterOne) {
    auto outer = db.transaction();
    db.execute("INSERT INTO Patient_Data..tbMaster (HospNum) VALUES ('KEEP')");
    {
        auto inner = db.transaction();
        db.execute("INSERT INTO Patient_Data..tbMaster (HospNum) VALUES ('DROP')");
    }
    outer.commit();
    EXPECT_EQ(db.scalar("SELECT group_concat(HospNum) FROM Patient_Data..tbMaster").toString(),
              "KEEP");
}

// Money binds with its four decimals intact, and the date reads back as text in the form
// yyyy-MM-dd HH:mm:ss, seconds included.
TEST_F(DatabaseTest, MoneyAndDatesBindInStorageForm) {
    db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, Amount, TransDate) VALUES (?, ?, ?)",
               {"1", QVariant::fromValue(base::Money::fromString("1234.5678")),
                QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))});
    db::Recordset rs = db.query("SELECT Amount, TransDate FROM Billing..tbBillDailyBill");
    EXPECT_EQ(rs.money("Amount"), base::Money::fromString("1234.5678"));
    EXPECT_EQ(rs.text("TransDate"), "2026-03-07 14:05:09");
}

// Column names match in any case (seniorcitizenid). A table name holding a quote is refused with
// an error rather than looked up.
TEST_F(DatabaseTest, CatalogueAndUnknownProcedure) {
    EXPECT_TRUE(db.tableExists("Billing", "tbBilling_UserLogin"));
    EXPECT_TRUE(db.columnExists("Patient_Data", "tbMaster", "seniorcitizenid"));
    EXPECT_FALSE(db.columnExists("Patient_Data", "tbMaster", "NoSuchColumn"));
    EXPECT_THROW(db.columns("Billing", "tb'; DROP"), db::DbError);
    EXPECT_THROW(db.call("Billing..sp_NoSuchProcedure"), db::DbError);
    EXPECT_TRUE(db.serverNow().isValid());
}

// What is read under an equal mark may be kept: the ledger's mark moves with every change of the
// ledger another workstation commits, also one made after a part of its transaction was undone;
// on the server no other table's change moves it, nor a change rolled back, and a transaction
// that wrote the ledger has no mark of it; a data folder's transaction has one.
TEST_F(DatabaseTest, ALedgersChangeMarkMovesWithEachCommittedChangeOfTheLedger) {
    // A mark is a vector of numbers, compared as a whole; an empty vector means there is no mark
    // to trust.
    const auto mark = [this] { return db.changeMark("Billing", "tbBillDailyBill"); };
    const auto post = [](db::Connection& c, const char* table) {
        c.execute(QStringLiteral("INSERT INTO %1 (IDNum, Amount) VALUES ('1', 10)").arg(table));
    };
    auto other = folder.openAnother();
    const QVector<qint64> first = mark();
    EXPECT_EQ(mark(), first);

    post(*other, "Billing..tbBillDailyBill");
    const QVector<qint64> posted = mark();
    EXPECT_NE(posted, first);
    EXPECT_EQ(mark(), posted);
    {
        auto tx = other->transaction();
        other->execute("DELETE FROM Billing..tbBillDailyBill");
        tx.commit();
    }
    const QVector<qint64> deleted = mark();
    EXPECT_NE(deleted, posted);
    {
        // The inner transaction's post is undone, then another post is made and the outer
        // transaction is committed, so the ledger really changed and the mark must move.
        auto tx = other->transaction();
        {
            auto undone = other->transaction();
            post(*other, "Billing..tbBillDailyBill");
        }
        post(*other, "Billing..tbBillDailyBill");
        tx.commit();
    }
    EXPECT_NE(mark(), deleted);

    // From here the engines differ, and a data folder's run ends at its own return.
    if (!db.onServer()) {
        // A data folder's transaction keeps its mark while it writes other tables; a change of
        // the ledger moves it, also one undone again or a whole table emptied at once.
        auto tx = db.transaction();
        const QVector<qint64> inside = mark();
        db.execute("INSERT INTO Patient_Data..tbMaster (HospNum) VALUES ('H1')");
        post(db, "Billing..tbBillOPDailyOut");
        EXPECT_EQ(mark(), inside);
        post(db, "Billing..tbBillDailyBill");
        const QVector<qint64> posted = mark();
        EXPECT_NE(posted, inside);
        QVector<qint64> undone;
        {
            // The post inside part moves the mark; undoing part moves it again rather than
            // restoring the earlier value.
            auto part = db.transaction();
            post(db, "Billing..tbBillDailyBill");
            undone = mark();
        }
        EXPECT_NE(mark(), undone);
        const QVector<qint64> beforeEmptied = mark();
        db.execute("DELETE FROM Billing..tbBillDailyBill");
        EXPECT_NE(mark(), beforeEmptied);
        return;
    }
    // On the server a change to another table moves only that table's mark. A transaction that is
    // rolled back, because its object is destroyed uncommitted, moves no mark at all.
    const QVector<qint64> before = mark();
    const QVector<qint64> visits = db.changeMark("Billing", "tbBillOPDailyOut");
    post(*other, "Billing..tbBillOPDailyOut");
    EXPECT_NE(db.changeMark("Billing", "tbBillOPDailyOut"), visits);
    other->execute("INSERT INTO Patient_Data..tbMaster (HospNum) VALUES ('H1')");
    {
        auto tx = other->transaction();
        post(*other, "Billing..tbBillDailyBill");
    }
    EXPECT_EQ(mark(), before);
    // tbMaster has no mark on the server, shown by an empty vector.
    EXPECT_TRUE(db.changeMark("Patient_Data", "tbMaster").isEmpty());
    // A transaction reads the last commit's mark until it writes the ledger itself.
    auto tx = db.transaction();
    EXPECT_EQ(mark(), before);
    post(db, "Billing..tbBillDailyBill");
    EXPECT_TRUE(mark().isEmpty());
}

} // namespace

// The result has two columns whose names differ only in case. Every spelling of hospnum finds
// column 0, the first. Case folding reaches beyond ASCII (año finds AÑO), but a prefix, a trailing
// space or an empty name matches nothing.
TEST(Recordset, FindsAColumnByAnyCaseOfItsNameAndRefusesOtherNames) {
    db::Recordset rows(
        {QStringLiteral("HospNum"), QStringLiteral("AÑO"), QStringLiteral("IDNum"),
         QStringLiteral("hospnum")},
        {{QStringLiteral("H1"), 2026, QStringLiteral("100001"), QStringLiteral("H2")}});
    const struct {
        const char* name;
        int column; // -1: not a column of the result
    } cases[] = {{"HospNum", 0}, {"hospnum", 0},   {"HOSPNUM", 0},   {"hOSPnUM", 0},
                 {"año", 1},     {"Año", 1},       {"idnum", 2},     {"IDNUM", 2},
                 {"Hosp", -1},   {"HospNum ", -1}, {"HospNumX", -1}, {"", -1}};
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows.hasField(name), c.column >= 0);
        if (c.column >= 0) {
            EXPECT_EQ(rows.indexOf(name), c.column);
            EXPECT_EQ(rows.field(name), rows.field(c.column));
        } else {
            EXPECT_THROW(rows.field(name), db::DbError);
            EXPECT_THROW(rows.indexOf(name), db::DbError);
        }
    }
}

// 0.10 plus 0.20 must give exactly 0.30 as Money, with the NULL row skipped. Every row is summed
// although the cursor already stands at row 2, and the cursor stays there.
TEST(Recordset, SumsAColumnExactlyWhereverTheCursorStands) {
    db::Recordset rows({QStringLiteral("Amount")},
                       {{QStringLiteral("0.10")}, {QVariant()}, {QStringLiteral("0.20")}});
    rows.next();
    rows.next();
    EXPECT_EQ(rows.sum(QStringLiteral("amount")), base::Money::fromString(QStringLiteral("0.30")));
    EXPECT_EQ(rows.position(), 2);
}

namespace {

// Each run binds only the values it is given: "B" finds a NULL amount, not A's 1.5, and a run with
// no value throws.
TEST_F(DatabaseTest, AStatementRunAgainHoldsNothingBetweenRunsAndTakesOnlyItsOwnValues) {
    db.execute("CREATE TABLE Billing..tbCached (Code TEXT, Amount REAL)");
    db.execute("INSERT INTO Billing..tbCached VALUES (?, ?)", {"A", 1.5});
    db.execute("INSERT INTO Billing..tbCached VALUES (?, ?)", {"B", QVariant()});
    const QString select = "SELECT Code, Amount FROM Billing..tbCached WHERE Code = ?";
    EXPECT_EQ(db.query(select, {"A"}).number("Amount"), 1.5);
    EXPECT_TRUE(db.query(select, {"B"}).isNull("Amount"));
    // A run short of a value fails instead of reusing the one bound before.
    EXPECT_THROW(db.query(select), db::DbError);
    EXPECT_EQ(db.query(select, {"A"}).recordCount(), 1);

    // After reading, another workstation may write at once.
    auto other = folder.openAnother();
    // A busy timeout of 0 makes the update fail at once if the earlier reads still held the
    // database.
    other->setBusyTimeout(0);
    EXPECT_NO_THROW(other->execute("UPDATE Billing..tbCached SET Amount = 2"));
}

// forEachRow returns the column names and hands each row to the visit in order. The REAL 100 reads
// back as "100", and NULL reads as empty text with isNull set to 1.
TEST_F(DatabaseTest, RowsReadForwardAsTheyComeAndTheStatementIsFreeAfterwards) {
    db.execute("CREATE TABLE Billing..tbWalked (Code TEXT, Amount REAL, Note TEXT)");
    db.execute("INSERT INTO Billing..tbWalked VALUES ('A', 100, NULL), ('B', 2.5, 'x')");
    const QString select = "SELECT Code, Amount, Note FROM Billing..tbWalked ORDER BY Code";
    QStringList seen;
    const QStringList columns = db.forEachRow(select, {}, [&](const db::Row& row) {
        // A visit may run the very statement it is walking.
        const int inner = db.query(select).recordCount();
        seen << row.text(0) + '|' + row.text(1) + '|' + row.text(2) + '|' +
                    QString::number(row.isNull(2)) + '|' + QString::number(inner);
    });
    EXPECT_EQ(columns, QStringList({"Code", "Amount", "Note"}));
    EXPECT_EQ(seen, QStringList({"A|100||1|2", "B|2.5|x|0|2"}));

    // A visit that fails leaves the statement reset: the next run starts from the first row and
    // another workstation may write at once.
    EXPECT_THROW(db.forEachRow(select, {}, [](const db::Row&) { throw db::DbError("stop"); }),
                 db::DbError);
    // After the thrown visit, the next run starts from row A again.
    EXPECT_EQ(db.query(select).text("Code"), "A");
    auto other = folder.openAnother();
    other->setBusyTimeout(0);
    EXPECT_NO_THROW(other->execute("UPDATE Billing..tbWalked SET Amount = 2"));
}

} // namespace
