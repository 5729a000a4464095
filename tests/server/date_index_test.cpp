#include "data_folder.h"
#include "db/sqlite_backend.h"
#include "report/report_template.h"
#include "server/schema.h"

#include <QDir>
#include <QHash>

namespace {

// The indexes the date-range reports read their days through.
const QStringList kDateIndexes{"Billing..tbBilling_UserLogin.ixUserLoginDate",
                               "Billing..tbBillDailyBill.ixDailyBillTransDate",
                               "Billing..tbBillOPDailyOut.ixOPDailyOutTransDate"};

QString indexName(const QString& qualified) {
    return qualified.section(QLatin1Char('.'), -1);
}

bool indexExists(db::Connection& c, const QString& index) {
    if (c.onServer())
        return !c.scalar("SELECT 1 FROM pg_indexes WHERE schemaname = 'billing' AND indexname = ?",
                         {index.toLower()})
                    .isNull();
    return !c.scalar("SELECT 1 FROM Billing..sqlite_master WHERE type = 'index' AND name = ?",
                     {index})
                .isNull();
}

class DateIndexes : public testkit::DatabaseTest {
protected:
    // The plan of a shipped template's statement for the values given by parameter name, one
    // line per step.
    QString planOf(const char* templateFile, const QHash<QString, QVariant>& values) {
        const report::ReportTemplate t = report::readTemplate(
            QDir(QStringLiteral(VELMAR_REPORTS_DIR)).filePath(QLatin1String(templateFile)));
        QVariantList bound;
        for (const QString& argument : t.body.data.arguments)
            bound << values.value(argument);
        // A test database is too small for the server to prefer an index to reading the table.
        if (db.onServer())
            db.execute("SET enable_seqscan = off");
        db::Recordset plan = db.query(
            (db.onServer() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) +
                t.body.data.sql,
            bound);
        QStringList steps;
        for (; !plan.eof(); plan.next())
            steps << plan.field(int(plan.columns().size()) - 1).toString();
        if (db.onServer())
            db.execute("RESET enable_seqscan");
        return steps.join(QLatin1Char('\n'));
    }
};

TEST_F(DateIndexes, ComeWithANewDatabaseAndWithTheUpgradeOfAnOlderOne) {
    for (const QString& index : kDateIndexes)
        EXPECT_TRUE(indexExists(db, indexName(index))) << index.toStdString();

    // A database as the program left it before the indexes.
    for (const QString& index : kDateIndexes)
        db.execute(QStringLiteral("DROP INDEX Billing..%1").arg(indexName(index)));
    db.execute(db.onServer() ? QStringLiteral("COMMENT ON SCHEMA billing IS NULL")
                             : QStringLiteral("PRAGMA %1.user_version = 0")
                                   .arg(db::SqliteBackend::schemaName("Billing")));
    db.schemaChanged();
    server::upgradeSchema(db);
    for (const QString& index : kDateIndexes)
        EXPECT_TRUE(indexExists(db, indexName(index))) << index.toStdString();
}

TEST_F(DateIndexes, DateRangeReportsReadTheirDaysThroughThem) {
    const QString day = QStringLiteral("2026-12-01 00:00:00");
    const struct {
        const char* templateFile;
        QHash<QString, QVariant> values;
        QStringList indexes;
    } cases[] = {
        {"listuserlogs.rpt",
         {{"Mode", "3"}, {"StartDate", day}, {"EndDate", "2026-12-01 23:59:59"}, {"UserID", ""}},
         {"ixUserLoginDate"}},
        {"DailyRevenueCharges.rpt",
         {{"WithTax", "N"},
          {"StartDate", day},
          {"EndDate", day},
          {"RevenueCode", "ALL"},
          {"PatientType", "A"}},
         {"ixDailyBillTransDate", "ixOPDailyOutTransDate"}},
    };
    for (const auto& c : cases) {
        const QString plan = planOf(c.templateFile, c.values);
        for (const QString& index : c.indexes)
            EXPECT_TRUE(plan.contains(index, Qt::CaseInsensitive))
                << c.templateFile << " without " << index.toStdString() << ":\n"
                << plan.toStdString();
    }
}

} // namespace
