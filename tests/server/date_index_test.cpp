#include "base/dates.h"
#include "checkout_paths.h"
#include "data_folder.h"
#include "db/postgres_backend.h"
#include "db/sqlite_backend.h"
#include "db/statement_observer.h"
#include "report/report_template.h"
#include "server/schema.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace {

struct Index {
    const char* database;
    const char* name;
};

// The indexes the date-range reports read their days through, and the one the income reports
// ask whether a refund voucher posted a line.
const Index kIndexes[] = {
    {"Billing", "ixUserLoginDate"},          {"Billing", "ixDailyBillTransDate"},
    {"Billing", "ixOPDailyOutTransDate"},    {"Billing", "ixRefundVoucherNumber"},
    {"Patient_Data", "ixPatientDcrDate"},    {"Patient_Data", "ixPatientBillingDate"},
    {"Patient_Data", "ixOutPatientDcrDate"}, {"Patient_Data", "ixPatientAdmDate"},
    {"Patient_Data", "ixOutPatientAdmDate"}};

bool indexExists(db::Connection& c, const Index& index) {
    const QString database = QLatin1String(index.database);
    if (c.onServer())
        return !c.scalar("SELECT 1 FROM pg_indexes WHERE schemaname = ? AND indexname = ?",
                         {db::PostgresBackend::schemaName(database),
                          QString::fromLatin1(index.name).toLower()})
                    .isNull();
    return !c.scalar(QStringLiteral("SELECT 1 FROM %1..sqlite_master WHERE type = 'index' AND "
                                    "name = ?")
                         .arg(database),
                     {QLatin1String(index.name)})
                .isNull();
}

struct Query {
    QString sql;
    QVariantList values;
};

// A shipped template's statement with the values given by parameter name.
Query templateQuery(const char* templateFile, const QHash<QString, QVariant>& values) {
    const report::ReportTemplate t = report::readTemplate(
        QDir(testkit::reportsDir()).filePath(QLatin1String(templateFile)));
    Query q{t.body.data.sql, {}};
    for (const QString& argument : t.body.data.arguments)
        q.values << values.value(argument);
    return q;
}

// A day's range of the revenue templates over both ledgers.
QHash<QString, QVariant> revenueDay(const QString& day) {
    return {{"WithTax", "N"},
            {"StartDate", day},
            {"EndDate", day},
            {"RevenueCode", "ALL"},
            {"PatientType", "A"}};
}

class DateIndexes : public testkit::DatabaseTest {
protected:
    // The plan of a statement, one line per step; EXPLAIN ANALYZE on the server when asked.
    // A test database is mostly too small for the server to prefer an index to reading the
    // table: unless told not to, the plan is asked with reading a table left as a last resort.
    QString planOf(const Query& q, bool analyze = false, bool indexesFirst = true) {
        if (db.onServer() && indexesFirst)
            db.execute("SET enable_seqscan = off");
        const QString explain = !db.onServer() ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                : analyze      ? QStringLiteral("EXPLAIN ANALYZE ")
                                               : QStringLiteral("EXPLAIN ");
        db::Recordset plan = db.query(explain + q.sql, q.values);
        QStringList steps;
        for (; !plan.eof(); plan.next())
            steps << plan.field(int(plan.columns().size()) - 1).toString();
        if (db.onServer() && indexesFirst)
            db.execute("RESET enable_seqscan");
        return steps.join(QLatin1Char('\n'));
    }

    // A ledger line of admission A1 at a moment.
    void postLine(const QString& when) {
        db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                   "RefNum, TransDate, Quantity, Amount, DrCr) VALUES ('A1', 'H1', 'LB', "
                   "'ITEM', 'CS1', ?, 1, 100, 'D')",
                   {when});
    }
};

// Both ends of the range bound the index search: SQLite searches "(TransDate>? AND
// TransDate<?)"; the server's Index Cond holds both and no filter reads the date.
void expectBothEndsInTheIndex(const QString& plan, bool onServer, const QString& index,
                              const QString& column, const char* what) {
    const auto lines = plan.split(QLatin1Char('\n'));
    const auto any = [&](const std::function<bool(const QString&)>& test) {
        return std::any_of(lines.begin(), lines.end(), test);
    };
    const QString trace = QStringLiteral("%1, %2:\n%3").arg(QLatin1String(what), index, plan);
    EXPECT_TRUE(plan.contains(index, Qt::CaseInsensitive)) << trace.toStdString();
    if (!onServer) {
        EXPECT_TRUE(any([&](const QString& l) {
            return l.contains(index) && l.contains(column + QStringLiteral(">?")) &&
                   l.contains(column + QStringLiteral("<?"));
        })) << trace.toStdString();
        return;
    }
    const QString name = column.toLower();
    EXPECT_TRUE(any([&](const QString& l) {
        return l.contains(QLatin1String("Index Cond:")) &&
               l.contains(QStringLiteral("(%1 >= ").arg(name)) &&
               l.contains(QStringLiteral("(%1 <= ").arg(name));
    })) << trace.toStdString();
    EXPECT_FALSE(any([&](const QString& l) {
        return l.contains(QLatin1String("Filter:")) && l.contains(name);
    })) << trace.toStdString();
}

TEST_F(DateIndexes, ComeWithANewDatabaseAndWithTheUpgradeOfAnOlderOne) {
    for (const Index& index : kIndexes)
        EXPECT_TRUE(indexExists(db, index)) << index.name;

    // A database as the program left it before the indexes.
    for (const Index& index : kIndexes) {
        const QString database = QLatin1String(index.database);
        db.execute(QStringLiteral("DROP INDEX %1..%2").arg(database, QLatin1String(index.name)));
        db.execute(db.onServer() ? QStringLiteral("COMMENT ON SCHEMA %1 IS NULL")
                                       .arg(db::PostgresBackend::schemaName(database))
                                 : QStringLiteral("PRAGMA %1.user_version = 0")
                                       .arg(db::SqliteBackend::schemaName(database)));
    }
    db.schemaChanged();
    server::upgradeSchema(db);
    for (const Index& index : kIndexes)
        EXPECT_TRUE(indexExists(db, index)) << index.name;
}

TEST_F(DateIndexes, BothEndsOfTheDaysAreConditionsOfTheIndex) {
    const QString day = QStringLiteral("2026-12-01 00:00:00");
    const QHash<QString, QVariant> discharges{{"ReportDate", day}, {"InPatients", "1"}};
    QHash<QString, QVariant> visitDischarges = discharges;
    visitDischarges["InPatients"] = "0";
    const QStringList ledgers{"ixDailyBillTransDate", "ixOPDailyOutTransDate"};
    const struct {
        const char* templateFile;
        QHash<QString, QVariant> values;
        QStringList indexes;
        QString column;
    } cases[] = {
        {"listuserlogs.rpt",
         {{"Mode", "3"}, {"StartDate", day}, {"EndDate", "2026-12-01 23:59:59"}, {"UserID", ""}},
         {"ixUserLoginDate"},
         "LoginDate"},
        {"DailyRevenueCharges.rpt", revenueDay(day), ledgers, "TransDate"},
        {"DailyRevenueChargesGross.rpt", revenueDay(day), ledgers, "TransDate"},
        {"DailyRevenueChargesGrossOC.rpt", revenueDay(day), ledgers, "TransDate"},
        {"DailyRevenueChargesGross_Acctng.rpt", revenueDay(day), ledgers, "TransDate"},
        {"DailyRevenueChargesGross_Dispensed.rpt", revenueDay(day), ledgers, "TransDate"},
        {"DailyRevenueChargesOC.rpt", revenueDay(day), ledgers, "TransDate"},
        {"DailyRevenueChargesSummary.rpt", revenueDay(day), ledgers, "TransDate"},
        {"DailyRevenueChargesSummaryGross.rpt", revenueDay(day), ledgers, "TransDate"},
        {"DailyRevenueChargesSummaryGrossDispensed.rpt", revenueDay(day), ledgers, "TransDate"},
        {"DailyRevenueChargesSummaryGross_Acctng.rpt", revenueDay(day), ledgers, "TransDate"},
        {"DischargesForTheDay.RPT", discharges, {"ixPatientDcrDate"}, "DcrDate"},
        {"DischargesForTheDay.RPT", visitDischarges, {"ixOutPatientDcrDate"}, "DcrDate"},
        {"DischargesForTheDayPersonal.RPT", visitDischarges, {"ixOutPatientDcrDate"}, "DcrDate"},
        {"ListOfBilledPatients.rpt",
         {{"ReportDate", day}},
         {"ixPatientBillingDate"},
         "BillingDate"},
    };
    for (const auto& c : cases) {
        const QString plan = planOf(templateQuery(c.templateFile, c.values));
        for (const QString& index : c.indexes)
            expectBothEndsInTheIndex(plan, db.onServer(), index, c.column, c.templateFile);
    }
}

// A day early in a year of lines: the report gets the day's lines, its first and last second
// included, and the server's index search reads those alone, not the rest of the year.
TEST_F(DateIndexes, ADayEarlyInAYearReadsOnlyItsLines) {
    {
        auto tx = db.transaction();
        for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1))
            postLine(d.toString(Qt::ISODate) + QStringLiteral(" 12:00:00"));
        for (const char* when : {"2026-01-04 23:59:59", "2026-01-05 00:00:00",
                                 "2026-01-05 23:59:59", "2026-01-06 00:00:00"})
            postLine(QLatin1String(when));
        tx.commit();
    }
    const Query q = templateQuery("DailyRevenueCharges.rpt", revenueDay("2026-01-05"));
    QStringList moments;
    for (db::Recordset r = db.query(q.sql, q.values); !r.eof(); r.next())
        moments << r.text("TransDate");
    moments.sort();
    EXPECT_EQ(moments,
              QStringList({"2026-01-05 00:00:00", "2026-01-05 12:00:00", "2026-01-05 23:59:59"}));

    if (!db.onServer())
        return; // SQLite's plan shows both ends of its search (above); it tells no row counts
    const QString plan = planOf(q, true);
    static const QRegularExpression read(
        QStringLiteral("ixdailybilltransdate.*actual time=\\S+ rows=(\\d+)"));
    const auto m = read.match(plan);
    ASSERT_TRUE(m.hasMatch()) << plan.toStdString();
    EXPECT_EQ(m.captured(1).toInt(), 3) << plan.toStdString();
}

// The income reports ask of every line of their days whether a refund voucher of its bill posted
// it: an index search of the bill's vouchers, not a scan of all of them per line.
TEST_F(DateIndexes, TheRefundVoucherCheckReadsTheBillsVouchers) {
    db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
               "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum, RefundAmount) "
               "SELECT 'RV' || i, 'B' || i, 100 FROM n");
    postLine(QStringLiteral("2026-12-01 09:00:00"));
    if (db.onServer())
        db.execute("ANALYZE");
    QList<Query> sent;
    db::setStatementObserver(
        [&](const db::Connection&, const QString& sql, const QVariantList& values) {
            sent.append({sql, values});
        });
    db.call("Billing..sp_Report_IncomeLines", {"2026-12-01", "2026-12-01", "[ALL]"});
    db::setStatementObserver({});
    const auto voucherCheck = std::find_if(sent.begin(), sent.end(), [](const Query& q) {
        return q.sql.contains(QLatin1String("tbBillRefundVoucher"), Qt::CaseInsensitive);
    });
    ASSERT_NE(voucherCheck, sent.end());
    const QString plan = planOf(*voucherCheck);
    EXPECT_TRUE(plan.contains(QLatin1String("ixRefundVoucherNumber"), Qt::CaseInsensitive))
        << plan.toStdString();
}

// Among a history of vouchers many times a day's lines, the server too searches each line's
// voucher by its bill and number, as it compares them, rather than reading every voucher: the
// day's report does not grow with the history.
TEST_F(DateIndexes, TheRefundVoucherCheckSearchesAmongManyVouchers) {
    db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
               "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum, RefundAmount) "
               "SELECT 'RV' || i, 'B' || (i % 5000), 100 FROM n");
    db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
               "INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, RefNum, "
               "TransDate, Quantity, Amount, DrCr) SELECT 'B' || i, 'H1', 'LB', 'ITEM', "
               "CASE WHEN i % 100 = 0 THEN 'rv' || i || ' ' ELSE 'CS' || i END, "
               "'2026-12-01 09:00:00', 1, 100, 'D' FROM n");
    if (db.onServer())
        db.execute("VACUUM ANALYZE");
    QList<Query> sent;
    db::setStatementObserver(
        [&](const db::Connection&, const QString& sql, const QVariantList& values) {
            sent.append({sql, values});
        });
    // The voucher lines (their numbers as typed, in other letters and with a blank) are left out.
    EXPECT_EQ(db.call("Billing..sp_Report_IncomeLines", {"2026-12-01", "2026-12-01", "[ALL]"})
                  .recordCount(),
              2000 - 20);
    db::setStatementObserver({});
    const auto voucherCheck = std::find_if(sent.begin(), sent.end(), [](const Query& q) {
        return q.sql.contains(QLatin1String("tbBillRefundVoucher"), Qt::CaseInsensitive);
    });
    ASSERT_NE(voucherCheck, sent.end());
    const QString plan = planOf(*voucherCheck, false, false);
    EXPECT_TRUE(plan.contains(QLatin1String("ixRefundVoucherNumber"), Qt::CaseInsensitive))
        << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("Seq Scan on tbbillrefundvoucher")))
        << plan.toStdString();
}

// Today's visits and the admissions of a period among a history of 20,000 of each: every
// statement of the lists reads the days by the admission date's index, both ends of the days in
// its search, on statistics of the whole history, and none reads the tables whole.
TEST_F(DateIndexes, ADaysListsReadTheirDaysByTheIndex) {
    const QString today = base::sqlDate(db.serverNow().date());
    // Rows `first` to `last` of a series, each registered at `when`.
    const auto registered = [this](const char* insertSelect, int first, int last,
                                   const QString& when) {
        db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM "
                                  "n WHERE i < %2) ")
                       .arg(first)
                       .arg(last) +
                   QString::fromLatin1(insertSelect).arg(when));
    };
    const char* const visits = "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AdmDate) "
                               "SELECT 'V' || i, 'H1', '%1' FROM n";
    const char* const admissions = "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, "
                                   "AdmDate) SELECT CAST(300000 + i AS TEXT), 'H1', '%1' FROM n";
    registered(visits, 1, 20000, QStringLiteral("2025-06-01 08:00:00"));
    registered(visits, 20001, 20030, today + QStringLiteral(" 08:00:00"));
    registered(admissions, 1, 20000, QStringLiteral("2025-06-01 08:00:00"));
    registered(admissions, 20001, 20030, QStringLiteral("2026-11-15 08:00:00"));
    db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20030) "
               "INSERT INTO Billing..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, RefNum, "
               "TransDate, Quantity, Amount, DrCr) SELECT 'V' || i, 'H1', 'LB', 'ITEM', 'CS' || "
               "i, '2025-06-01 09:00:00', 1, 100, 'D' FROM n");
    if (db.onServer())
        db.execute("VACUUM ANALYZE");
    const struct {
        const char* procedure;
        QVariantList args;
    } lists[] = {
        {"sp_Report_TodaysVisits", {}},
        {"sp_Report_TodaysVisitsWithBills", {}},
        {"sp_Report_TodaysVisitsByBalance", {}},
        {"sp_Report_AdmissionsOfPeriod", {"11/15/2026", "11/15/2026"}},
        {"sp_Report_ListOfAdmissions", {"11/15/2026", "11/15/2026", "", ""}},
        {"sp_Report_UnusedPackageItems", {"11/15/2026", "11/15/2026"}},
    };
    for (const auto& list : lists) {
        QList<Query> sent;
        db::setStatementObserver(
            [&](const db::Connection&, const QString& sql, const QVariantList& values) {
                sent.append({sql, values});
            });
        const int rows =
            db.call(QStringLiteral("Billing..") + QLatin1String(list.procedure), list.args)
                .recordCount();
        db::setStatementObserver({});
        if (!QByteArray(list.procedure).contains("Unused")) {
            EXPECT_EQ(rows, 30) << list.procedure;
        }
        int read = 0;
        for (const Query& q : sent) {
            if (!q.sql.contains(QLatin1String("AdmDate >= ?")))
                continue;
            ++read;
            const QString plan = planOf(q, false, false);
            const std::string trace = std::string(list.procedure) + ":\n" + plan.toStdString();
            for (const auto& [table, index] :
                 {std::pair{"Patient_Data..tbOutPatient", "ixOutPatientAdmDate"},
                  std::pair{"Patient_Data..tbPatient ", "ixPatientAdmDate"}}) {
                if (!q.sql.contains(QLatin1String(table)))
                    continue;
                expectBothEndsInTheIndex(plan, db.onServer(), QLatin1String(index),
                                         QStringLiteral("AdmDate"), list.procedure);
            }
            EXPECT_FALSE(plan.contains(QLatin1String("Seq Scan on tboutpatient")) ||
                         plan.contains(QLatin1String("Seq Scan on tbpatient ")))
                << trace;
            static const QRegularExpression wholeTable(QStringLiteral("^SCAN (v|p|P)\\b"),
                                                       QRegularExpression::MultilineOption);
            EXPECT_FALSE(plan.contains(wholeTable)) << trace;
        }
        EXPECT_GT(read, 0) << list.procedure;
    }
}

} // namespace
