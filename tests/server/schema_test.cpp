/*
 * Tests how the schema is split into statements, how older folders are brought up to date, and how
 * dates behave on either engine. Most upgrade tests first build a folder that looks older. They
 * write the old tables and rows by hand, then delete the later steps from Billing..schema_version
 * (sometimes also clearing a file's user_version). Then they reopen with server::open or call
 * server::upgradeSchema and check the rows that come out. Many run the upgrade twice and expect
 * the same result, which shows each step changes data only once. An inner scope closes the
 * hand-made connection before the folder is opened again.
 */
#include "data_folder.h"
#include "db/db_error.h"
#include "db/recordset.h"
#include "server/schema.h"
#include "server/server.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The semicolon inside the leading comment and the one inside the quoted DEFAULT must not split.
// The comment-only text yields no statement of its own, so exactly two come back. The first ends
// at its closing parenthesis, which shows a statement's own terminating semicolon is not kept in
// its text.
TEST(Schema, SplitsStatementsOutsideQuotesAndComments) {
    const QStringList s = server::splitStatements(
        "-- a comment; with a semicolon\nCREATE TABLE a (x TEXT DEFAULT ';');\n\n"
        "CREATE INDEX ix ON a (x) -- trailing\n;");
    ASSERT_EQ(s.size(), 2);
    EXPECT_TRUE(s[0].endsWith("DEFAULT ';')"));
    EXPECT_TRUE(s[1].startsWith("CREATE INDEX ix"));
}

// What a file of an older stamp must hold is tables of the schema, each earlier program's
// within the later ones': a table dropped from a script would otherwise refuse older files.
TEST(Schema, WhatAnOlderFileHoldsIsOfTheSchema) {
    for (const QString& database : db::databaseNames()) {
        SCOPED_TRACE(database.toStdString());
        const db::DatabaseSchema schema = server::databaseSchema(database);
        // The sets form a chain: unstamped within stamped within the full table list. So a check
        // on an older file never requires a table the scripts no longer create.
        for (const QString& table : schema.heldWhenStamped)
            EXPECT_TRUE(schema.tables.contains(table)) << table.toStdString();
        for (const QString& table : schema.heldWhenUnstamped)
            EXPECT_TRUE(schema.heldWhenStamped.contains(table)) << table.toStdString();
    }
}

TEST(Schema, UpgradingAnOlderFolderKeepsItsRows) {
    QTemporaryDir dir;
    {
        // A folder written before tbMaster had SeniorCitizenID and before tbPatient2 existed.
        db::Connection old(dir.path());
        // A bare db::Connection writes no schema_version, so this folder has no recorded steps and
        // server::open must run every one of them.
        old.execute("CREATE TABLE Patient_Data..tbMaster (HospNum TEXT PRIMARY KEY, "
                    "LastName TEXT)");
        old.execute("INSERT INTO Patient_Data..tbMaster VALUES ('H1', 'SANTOS')");
    }
    // The old connection was closed when the scope above ended, before the upgrade opens the same
    // files.
    auto c = server::open(dir.path());
    EXPECT_EQ(c->scalar("SELECT LastName FROM Patient_Data..tbMaster WHERE HospNum = 'H1'"),
              "SANTOS");
    EXPECT_TRUE(c->columnExists("Patient_Data", "tbMaster", "SeniorCitizenID"));
    EXPECT_TRUE(c->tableExists("Patient_Data", "tbPatient2"));
    // The highest recorded step must reach the current version after a single open.
    EXPECT_EQ(c->scalar("SELECT MAX(step) FROM Billing..schema_version").toInt(),
              server::currentSchemaVersion());

    // Opening again changes nothing and records no step twice.
    c.reset();
    c = server::open(dir.path());
    // The row count equals the current version, as the maximum did. So the second open added no
    // step rows and nothing was re-applied.
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM Billing..schema_version").toInt(),
              server::currentSchemaVersion());
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM Patient_Data..tbMaster").toInt(), 1);
}

TEST(Schema, PendingNurseRequestsMoveToTheirNewTableOnUpgrade) {
    QTemporaryDir dir;
    {
        db::Connection old(dir.path());
        old.execute("CREATE TABLE Station..tbNurseRequest (RequestID INTEGER PRIMARY KEY, "
                    "IDNum TEXT NOT NULL, RevenueID TEXT, ItemID TEXT, Quantity REAL DEFAULT 1, "
                    "RequestDate TEXT, Status TEXT)");
        old.execute("INSERT INTO Station..tbNurseRequest VALUES "
                    "(7, '100001', 'LB', 'CBC', 2, '2023-03-01 08:00:00', NULL), "
                    "(9, '100001', 'XR', 'CHEST', 1, '2023-03-01 09:00:00', 'C')");
        // Recording only step 1 makes every later step, including the one that moves nurse
        // requests, run on open.
        old.execute("CREATE TABLE Billing..schema_version (step INTEGER PRIMARY KEY, "
                    "applied TEXT)");
        old.execute("INSERT INTO Billing..schema_version VALUES (1, '2023-01-01 00:00:00')");
    }
    auto c = server::open(dir.path());
    EXPECT_FALSE(c->tableExists("Station", "tbNurseRequest"));
    // The pending request (NULL status, shown as '-') and the closed one ('C') both arrive,
    // ordered by RequestID. Quantity reads back as 2.0 and 1.0, not 2 and 1.
    EXPECT_EQ(c->scalar("SELECT group_concat(RequestID || ':' || ItemID || ':' || Quantity || ':' "
                        "|| COALESCE(Status, '-'), ' ') FROM (SELECT * FROM "
                        "Station..tbNurseCommunicationFile ORDER BY RequestID)")
                  .toString(),
              "7:CBC:2.0:- 9:CHEST:1.0:C");
}

TEST(Schema, RedemptionsStoredWithThePointsSignBecomeCreditsOnce) {
    QTemporaryDir dir;
    {
        // A folder as the program left it before redemptions were stored as credits: the
        // redemption positive, its reversal negative and without the redemption's reference.
        auto old = server::open(dir.path());
        old->execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, "
                     "Quantity, Amount, DrCr) VALUES ('100001', 'LB', 'CBC', 'CS1', 1, 450, 'D'), "
                     "('100001', 'CF', '', 'SC1', 1, -90, 'C'), "
                     "('100001', 'VR', '', 'CS2', 1, 500, 'C'), "
                     "('100001', 'VR', '', '', 1, 200, 'C'), "
                     "('100001', 'VR', '', '', 1, -200, 'C'), "
                     "('100001', 'VR', '', '', 1, -500, 'C'), "
                     "('100001', 'DL', 'D1', 'CS3', 1, 200.5, 'C')");
        old->execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RevenueID, ItemID, RefNum, "
                     "Quantity, Amount, DrCr) VALUES ('000001B', 'VR', '', 'CS4', 1, 300, 'C'), "
                     "('000001B', 'PY', 'OR-1', 'OR-1', 1, -100, 'C')");
        // Dropping steps above 3 makes the redemption correction run again over these rows on the
        // next open.
        old->execute("DELETE FROM Billing..schema_version WHERE step > 3");
    }
    const auto lines = [](db::Connection& c) {
        return c
            .scalar("SELECT group_concat(RevenueID || ':' || Amount || ':' || RefNum, ' ') FROM "
                    "(SELECT RevenueID, Amount, RefNum, LineID, 1 AS K FROM "
                    "Billing..tbBillDailyBill UNION ALL SELECT RevenueID, Amount, RefNum, "
                    "LineID, 2 FROM Billing..tbBillOPDailyOut ORDER BY K, LineID)")
            .toString();
    };
    // A reversal takes the reference of the redemption it took back.
    const QString corrected = "LB:450:CS1 CF:-90:SC1 VR:-500:CS2 VR:-200: VR:200: VR:500:CS2 "
                              "DL:-200.5:CS3 VR:-300:CS4 PY:-100:OR-1";
    auto c = server::open(dir.path());
    EXPECT_EQ(lines(*c), corrected);
    // After the correction, the posted-charges load for revenue VR on admission 100001 returns no
    // rows.
    EXPECT_EQ(c->call("BILLING..sp_PARS_LoadPostedCharges", {"I", "VR", "100001"}).recordCount(),
              0);
    // Opening again corrects nothing twice.
    c.reset();
    // A second open must leave the same text; flipping signs again would turn every corrected VR
    // and DL line back.
    c = server::open(dir.path());
    EXPECT_EQ(lines(*c), corrected);
}

TEST(Schema, SpecialProcedureTextsKeepTheirRowsUnderTheRestoredTable) {
    QTemporaryDir dir;
    {
        // A folder as the program wrote it while the table was named for a "detail".
        auto old = server::open(dir.path());
        // The current table is dropped so that only the older Detail table holds the rows.
        old->execute("DROP TABLE Billing..tbBillSpecialProcedureSpecification");
        old->execute("CREATE TABLE Billing..tbBillSpecialProcedureDetail (IDNum TEXT NOT NULL, "
                     "RefNum TEXT NOT NULL, Detail TEXT, RevenueID TEXT NOT NULL, Amount NUMERIC "
                     "DEFAULT 0, RequestNum TEXT NOT NULL DEFAULT '', PRIMARY KEY (IDNum, RefNum, "
                     "RevenueID, RequestNum))");
        old->execute("INSERT INTO Billing..tbBillSpecialProcedureDetail VALUES "
                     "('260002', 'CS0000007', 'LEFT KIDNEY', 'US', 1850, ''), "
                     "('260003', 'RV0000001', 'SHOCK WAVE', 'CA', -1000, '')");
        // Clearing the later steps and the main file's user_version makes this file look as old as
        // the table name above.
        old->execute("DELETE FROM Billing..schema_version WHERE step >= 5");
        old->execute("PRAGMA main.user_version = 0");
    }
    auto c = server::open(dir.path());
    // The old table is gone and its Detail text is read back under the Specification column, with
    // amounts and references kept.
    EXPECT_FALSE(c->tableExists("Billing", "tbBillSpecialProcedureDetail"));
    EXPECT_EQ(c->scalar("SELECT group_concat(IDNum || ':' || RefNum || ':' || Specification || "
                        "':' || Amount, ' ') FROM (SELECT * FROM "
                        "Billing..tbBillSpecialProcedureSpecification ORDER BY IDNum)")
                  .toString(),
              "260002:CS0000007:LEFT KIDNEY:1850 260003:RV0000001:SHOCK WAVE:-1000");
}

// A database as the program left it while a posted line's DoctorsShare held either the clerk's
// "Y"/"N" or the doctor's fee the OR computation priced, before DoctorsFee existed.
TEST(Schema, DoctorsFeesHeldAsTheDoctorsShareMoveToTheirOwnColumnOnce) {
    testkit::DataFolder folder;
    db::Connection& c = folder.connection();
    const QStringList ledgers{"Billing..tbBillDailyBill", "Billing..tbBillOPDailyOut"};
    for (const QString& ledger : ledgers) {
        // Without DoctorsFee the ledger matches the older layout, where the fee could only sit in
        // DoctorsShare.
        c.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN DoctorsFee").arg(ledger));
        // On the server the column is made numeric with USING NULL, which discards its values. So
        // only the numeric shares are inserted there; the text ones are SQLite-only.
        if (c.onServer())
            c.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN DoctorsShare TYPE numeric "
                                     "USING NULL")
                          .arg(ledger));
        c.execute(QStringLiteral("INSERT INTO %1 (IDNum, RevenueID, Amount, DoctorsShare) "
                                 "VALUES ('100001', 'PF', 1500, 1250.5), "
                                 "('100001', 'OR', 3000, 725)")
                      .arg(ledger));
        if (!c.onServer())
            c.execute(QStringLiteral("INSERT INTO %1 (IDNum, RevenueID, Amount, DoctorsShare) "
                                     "VALUES ('100001', 'LB', 450, 'Y'), ('100001', 'LB', 300, "
                                     "'N'), ('100001', 'LB', 100, ''), ('100001', 'LB', 50, NULL)")
                          .arg(ledger));
    }
    // Steps from 7 on run again at each upgradeSchema below.
    c.execute("DELETE FROM Billing..schema_version WHERE step >= 7");
    c.schemaChanged();
    const auto lines = [&c](const QString& ledger) {
        QStringList found;
        for (db::Recordset r = c.query(QStringLiteral("SELECT Amount, DoctorsShare, DoctorsFee "
                                                      "FROM %1 ORDER BY LineID")
                                           .arg(ledger));
             !r.eof(); r.next())
            found << QStringLiteral("%1:%2:%3").arg(
                r.money("Amount").toString(),
                r.isNull("DoctorsShare") ? QStringLiteral("-") : r.text("DoctorsShare"),
                r.isNull("DoctorsFee") ? QStringLiteral("-") : r.money("DoctorsFee").toString());
        return found.join(u' ');
    };
    // Traced: a numeric share such as 1250.5 moves to DoctorsFee as 1250.50 and DoctorsShare
    // becomes NULL (-). The clerk's Y and N, the empty '' and the NULL stay in DoctorsShare with
    // no fee.
    const QString moved = c.onServer()
                              ? "1500.00:-:1250.50 3000.00:-:725.00"
                              : "1500.00:-:1250.50 3000.00:-:725.00 450.00:Y:- 300.00:N:- "
                                "100.00::- 50.00:-:-";
    // Two passes must give the same lines; a second move would find no number left to carry.
    for (int opening = 0; opening < 2; ++opening) {
        server::upgradeSchema(c);
        for (const QString& ledger : ledgers)
            EXPECT_EQ(lines(ledger), moved) << ledger.toStdString() << " opening " << opening;
    }
}

TEST(Schema, EveryDatabaseIsItsOwnFile) {
    QTemporaryDir dir;
    // Opening an empty folder creates one file per database, named after it with a .db suffix.
    // After that the folder no longer counts as new.
    server::open(dir.path());
    for (const char* name :
         {"Billing", "Patient_Data", "Build_File", "Medicare", "Station", "Prepaid"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("%1.db").arg(name)))) << name;
    EXPECT_FALSE(server::isNewDataFolder(dir.path()));
}

} // namespace

namespace {

TEST(Schema, AnUpToDateFolderOpensWhileAnotherWorkstationWrites) {
    QTemporaryDir dir;
    server::open(dir.path());
    db::Connection writer(dir.path());
    // BEGIN IMMEDIATE takes the write lock on the file and holds it until the ROLLBACK below.
    writer.execute("BEGIN IMMEDIATE");
    // With the writer still holding its lock, opening a folder that needs no steps must not throw.
    EXPECT_NO_THROW(server::open(dir.path(), {false, 100}));
    writer.execute("ROLLBACK");
}

TEST(Schema, AFileRestoredFromAnOlderBackupIsBroughtUpToDate) {
    QTemporaryDir dir;
    {
        auto c = server::open(dir.path());
        // What a restored Station.db written before the nurses' request table looks like.
        c->execute("DROP TABLE Station..tbNurseCommunicationFile");
        // Clearing only Station's user_version marks just that file as older, as a restore from an
        // old backup would.
        c->execute("PRAGMA Station.user_version = 0");
    }
    auto c = server::open(dir.path());
    EXPECT_TRUE(c->tableExists("Station", "tbNurseCommunicationFile"));
}

// A date column is a date on the server; both engines give back the program's ISO text, and
// the text forms the program's SQL takes of a date read the same.
class SchemaDates : public testkit::DatabaseTest {};

TEST_F(SchemaDates, ADateKeepsItsTextAndIsADateOnTheServer) {
    // D1 stores a fixed time as text; D2 takes the engine's current time through GetDate().
    db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, TransDate) VALUES ('D1', ?), "
               "('D2', GetDate())",
               {"2026-12-13 09:05:07"});
    db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, BirthDate) VALUES ('H1', ?)",
               {"2001-11-03"});
    const auto line = [&](const char* expression) {
        return db.scalar(QStringLiteral("SELECT %1 FROM Billing..tbBillDailyBill WHERE IDNum = "
                                        "'D1'")
                             .arg(QLatin1String(expression)))
            .toString();
    };
    EXPECT_EQ(line("TransDate"), "2026-12-13 09:05:07");
    // substr positions assume the ISO layout: characters 1–10 are the day and 12–16 the hours and
    // minutes.
    EXPECT_EQ(line("substr(TransDate, 1, 10)"), "2026-12-13");
    EXPECT_EQ(line("substr(TransDate, 12, 5)"), "09:05");
    EXPECT_EQ(line("datetime(TransDate)"), "2026-12-13 09:05:07");
    EXPECT_EQ(line("CASE WHEN TransDate LIKE '2026-12%' THEN 1 ELSE 0 END"), "1");
    EXPECT_EQ(line("CASE WHEN TransDate NOT LIKE '2026-11%' THEN 1 ELSE 0 END"), "1");
    EXPECT_EQ(line("CASE WHEN TransDate BETWEEN '2026-12-13' AND '2026-12-13 23:59:59' THEN 1 "
                   "ELSE 0 END"),
              "1");
    // Text beside a date compares as the date's text: '' before every date, a day's end after
    // its times.
    EXPECT_EQ(line("CASE WHEN TransDate <= substr('2026-12-13 10:00', 1, 10) || ' 23:59:59' "
                   "THEN 1 ELSE 0 END"),
              "1");
    // With every parameter '', the first condition passes on '' = '', and TransDate > '' holds
    // because '' sorts before every date. So D1 is counted once.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = 'D1' AND "
                        "(? = '' OR TransDate <= ?) AND TransDate > ?",
                        {"", "", ""})
                  .toInt(),
              1);
    EXPECT_EQ(db.scalar("SELECT BirthDate FROM Patient_Data..tbMaster WHERE HospNum = 'H1'"),
              "2001-11-03");
    // GetDate's value must come back in the same ISO text as a stored date, with seconds and no
    // fraction.
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(iso.match(db.scalar("SELECT TransDate FROM Billing..tbBillDailyBill WHERE IDNum "
                                    "= 'D2'")
                              .toString())
                    .hasMatch());
    // The column types can only be read from information_schema on the server engine.
    if (!testkit::onServer())
        return;
    const auto type = [&](const char* schema, const char* table, const char* column) {
        return db.scalar("SELECT data_type FROM information_schema.columns WHERE table_schema = ? "
                         "AND table_name = ? AND column_name = ?",
                         {schema, table, column})
            .toString();
    };
    EXPECT_EQ(type("billing", "tbbilldailybill", "transdate"), "timestamp without time zone");
    EXPECT_EQ(type("patient_data", "tbmaster", "birthdate"), "date");
    EXPECT_EQ(type("patient_data", "tbpatient", "dcrdate"), "timestamp without time zone");
    EXPECT_EQ(type("station", "tbnursedischargenotice", "xrcleardate"),
              "timestamp without time zone");
    // The package line's day is kept as the window writes it (MM/dd/yyyy).
    EXPECT_EQ(type("billing", "tbpackage_transaction", "chargedate"), "text");
}

// A database as the program left it while "no date" could be '' and, on the server, date
// columns were text: the step makes '' NULL and the server's column a timestamp, once; a value
// that is no date stops it by name with nothing changed.
TEST(Schema, DateColumnsHoldADateOrNothing) {
    testkit::DataFolder folder;
    db::Connection& c = folder.connection();
    // On the server DcrDate must be text again before '' and 'GONE HOME' can be stored in it.
    if (c.onServer())
        c.execute("ALTER TABLE Patient_Data..tbPatient ALTER COLUMN DcrDate TYPE text");
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
              "('900001', 'H1', '2026-12-01 08:00:00', ''), ('900002', 'H1', "
              "'2026-12-01 08:00:00', '2026-12-05 14:30:00'), ('900003', 'H1', "
              "'2026-12-01 08:00:00', 'GONE HOME')");
    // Steps from 8 on, including the date step, run again at each upgradeSchema below.
    c.execute("DELETE FROM Billing..schema_version WHERE step >= 8");
    c.schemaChanged();
    const auto discharges = [&c] {
        QStringList found;
        for (db::Recordset r = c.query("SELECT IDNum, DcrDate FROM Patient_Data..tbPatient "
                                       "WHERE IDNum LIKE '9%' ORDER BY IDNum");
             !r.eof(); r.next())
            found << r.text("IDNum") + QLatin1Char(':') +
                         (r.isNull("DcrDate") ? QStringLiteral("-") : r.text("DcrDate"));
        return found.join(u' ');
    };
    // Only the server converts the column type, so only there does a value that is no date stop
    // the upgrade.
    if (c.onServer()) {
        try {
            server::upgradeSchema(c);
            ADD_FAILURE() << "upgraded over a value that is no date";
        } catch (const db::DbError& e) {
            // The error must name both the bad value and the column, matched without regard to
            // case for the column.
            EXPECT_TRUE(e.message().contains("GONE HOME")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("DcrDate", Qt::CaseInsensitive))
                << e.message().toStdString();
        }
        // After the failure, every row is as inserted: 900001 still holds '' (shown empty, not -).
        EXPECT_EQ(discharges(), "900001: 900002:2026-12-05 14:30:00 900003:GONE HOME");
    }
    // Once the bad row is gone the step can finish on either engine.
    c.execute("DELETE FROM Patient_Data..tbPatient WHERE IDNum = '900003'");
    for (int opening = 0; opening < 2; ++opening) {
        server::upgradeSchema(c);
        // '' has become NULL (-) while a real time keeps its text, and a second pass changes
        // nothing.
        EXPECT_EQ(discharges(), "900001:- 900002:2026-12-05 14:30:00") << "opening " << opening;
    }
}


// A database made before the patient list's own name index gets it, in place of the caseless
// one it replaces, on either engine.
TEST(Schema, TheNameIndexInTheListsOrderReplacesTheCaselessOne) {
    testkit::DataFolder folder;
    db::Connection& c = folder.connection();
    const auto indexes = [&c] {
        QStringList found;
        // On SQLite, sql IS NOT NULL leaves out the indexes SQLite makes itself for keys. Names
        // are lowered there to match the lowercase names pg_indexes reports.
        for (db::Recordset r = c.query(
                 c.onServer() ? "SELECT indexname FROM pg_indexes WHERE schemaname = "
                                "'patient_data' AND tablename = 'tbmaster' ORDER BY indexname"
                              : "SELECT lower(name) FROM Patient_Data.sqlite_master WHERE type = "
                                "'index' AND tbl_name = 'tbMaster' AND sql IS NOT NULL "
                                "ORDER BY name");
             !r.eof(); r.next())
            found << r.field(0).toString();
        return found.join(u' ');
    };
    // The current index is replaced by the caseless one an older database had.
    c.execute("DROP INDEX Patient_Data.ixMasterListOrder");
    c.execute(c.onServer() ? "CREATE INDEX ixMasterLastNameCaseless ON patient_data.tbMaster "
                             "(LastName COLLATE billing.nocase)"
                           : "CREATE INDEX Patient_Data.ixMasterLastNameCaseless ON tbMaster "
                             "(LastName COLLATE NOCASE)");
    c.execute("DELETE FROM Billing..schema_version WHERE step >= 10");
    c.schemaChanged();
    // The older state must be in place before the upgrade, or the checks below would prove
    // nothing.
    EXPECT_TRUE(indexes().contains("ixmasterlastnamecaseless")) << qPrintable(indexes());
    for (int opening = 0; opening < 2; ++opening) {
        // Each pass must leave the new index present and the caseless one absent.
        server::upgradeSchema(c);
        EXPECT_TRUE(indexes().contains("ixmasterlistorder")) << qPrintable(indexes());
        EXPECT_FALSE(indexes().contains("ixmasterlastnamecaseless")) << qPrintable(indexes());
    }
}

} // namespace
