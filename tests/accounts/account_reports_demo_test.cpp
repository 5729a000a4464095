#include "data_folder.h"
#include "db/connection.h"
#include "server/demo/demo_data.h"
#include "server/procedures/bill_figures.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The account reports' data on the demo folder.
class AccountReportsDemo : public testkit::DatabaseTest {
protected:
    void SetUp() override { server::demo::fillDemoData(db); }

    QStringList ids(db::Recordset rows) {
        QStringList result;
        for (; !rows.eof(); rows.next())
            result << rows.text(QStringLiteral("IDNum"));
        return result;
    }
};

TEST_F(AccountReportsDemo, StatusBalancesAreTheStatementsBalances) {
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    db::Recordset rows =
        db.call(QStringLiteral("Billing..sp_Report_PatientsAccountStatusByBalance"), {today});
    ASSERT_FALSE(rows.eof());
    base::Money previous = rows.money(QStringLiteral("Balance"));
    for (; !rows.eof(); rows.next()) {
        const base::Money balance = rows.money(QStringLiteral("Balance"));
        EXPECT_EQ(balance, server::bill::figures(db, rows.text(QStringLiteral("IDNum"))).balance());
        EXPECT_LE(balance, previous);
        previous = balance;
    }
}

TEST_F(AccountReportsDemo, AllInPatientsAboveNothingAreThoseOwing) {
    QStringList owing;
    for (db::Recordset r = db.query("SELECT IDNum FROM Patient_Data..tbPatient WHERE DcrDate "
                                    "IS NULL OR DcrDate = ''");
         !r.eof(); r.next())
        if (base::Money() < server::bill::figures(db, r.text(QStringLiteral("IDNum"))).balance())
            owing << r.text(QStringLiteral("IDNum"));
    QStringList listed = ids(
        db.call(QStringLiteral("Billing..sp_Report_RequestForPayment"), {QString(), "A", 0.0}));
    owing.sort();
    listed.sort();
    EXPECT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed, owing);
}

TEST_F(AccountReportsDemo, AdmissionsOfACompanyAndOfABusinessClass) {
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    const auto list = [&](const QString& account, const QString& klass) {
        return ids(db.call(QStringLiteral("Billing..sp_Report_ListOfAdmissions"),
                           {"12/01/2026", today, account, klass}));
    };
    const QStringList all = list({}, {});
    const QStringList company = list("C0002", {});
    EXPECT_TRUE(company.contains("260042"));
    EXPECT_LT(company.size(), all.size());
    EXPECT_TRUE(list({}, "H").contains("260042"));
    EXPECT_TRUE(list("'; DROP TABLE x; --", {}).isEmpty());
}

} // namespace
