#include "data_folder.h"
#include "db/connection.h"
#include "server/demo/demo_data.h"
#include "server/demo/demo_day.h"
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
                                    "IS NULL");
         !r.eof(); r.next())
        if (base::Money() < server::bill::figures(db, r.text(QStringLiteral("IDNum"))).balance())
            owing << r.text(QStringLiteral("IDNum"));
    QStringList listed =
        ids(db.call(QStringLiteral("Billing..sp_Report_RequestForPayment"), {QString(), "A", 0.0}));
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

// Each row adds up: the charges less what the bill takes off (discounts and PHIC) and the
// payments are the balance.
TEST_F(AccountReportsDemo, StatusRowsAddUpToTheirBalances) {
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    db::Recordset rows =
        db.call(QStringLiteral("Billing..sp_Report_PatientsAccountStatusByName"), {today});
    ASSERT_FALSE(rows.eof());
    for (; !rows.eof(); rows.next())
        EXPECT_EQ(rows.money(QStringLiteral("Charges")) - rows.money(QStringLiteral("Deductions")) -
                      rows.money(QStringLiteral("Payments")),
                  rows.money(QStringLiteral("Balance")))
            << rows.text(QStringLiteral("IDNum")).toStdString();
}

// The personal accounts list each bill at the patient's own share on the report's day, as the
// workspace's PERSONAL slot shows it: the whole balance of a bill the patient pays alone, what
// the companies leave of a split one (260003, 260004, 000462B).
TEST_F(AccountReportsDemo, PersonalAccountsShowThePatientsOwnShare) {
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    QHash<QString, base::Money> listed;
    for (db::Recordset rows =
             db.call(QStringLiteral("Billing..sp_Report_PersonalAccountsWithBalances"), {today});
         !rows.eof(); rows.next())
        listed.insert(rows.text(QStringLiteral("IDNum")), rows.money(QStringLiteral("Balance")));
    EXPECT_EQ(listed.value("260001"), base::Money::fromString("33415.50"));
    EXPECT_EQ(listed.value("260007"), base::Money::fromString("9538.00"));
    EXPECT_EQ(listed.value("260003"), base::Money::fromString("7120.00"));
    EXPECT_EQ(listed.value("260004"), base::Money::fromString("2930.00"));
    // The visit split among three companies: 2,230.00 less 500.00, 600.00 and 130.00.
    EXPECT_EQ(listed.value("000462B"), base::Money::fromString("1000.00"));
    const QStringList split{"260003", "260004", "000462B"};
    const QString dayEnd = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        if (!split.contains(it.key())) {
            EXPECT_EQ(it.value(), server::bill::figures(db, it.key(), dayEnd).balance())
                << it.key().toStdString();
        }
    }
    EXPECT_FALSE(listed.contains("260042")); // a company's account
}

// Every report "as of" the demo's day reads the same lines: the status reports with and
// without their cut-off give each admission the balance the statements give it.
TEST_F(AccountReportsDemo, ReportsAsOfTheDemosDayAgree) {
    const QString day = server::demo::kWrittenOn.toString(QStringLiteral("MM/dd/yyyy"));
    for (const char* procedure : {"Billing..sp_Report_PatientsAccountStatusByName",
                                  "Billing..sp_Report_PatientsAccountStatusByName_WithCutOff"}) {
        QHash<QString, base::Money> status;
        for (db::Recordset rows = db.call(QString::fromLatin1(procedure), {day}); !rows.eof();
             rows.next())
            status.insert(rows.text(QStringLiteral("IDNum")),
                          rows.money(QStringLiteral("Balance")));
        EXPECT_EQ(status.value("260003"), base::Money::fromString("22120.00")) << procedure;
        EXPECT_EQ(status.value("260001"), base::Money::fromString("33415.50")) << procedure;
    }
}

} // namespace
