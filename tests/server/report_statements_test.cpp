#include "builders.h"
#include "data_folder.h"
#include "db/connection.h"
#include "db/statement_observer.h"

#include <QDate>

namespace {

// A hospital of `bills` admissions of patient H0001 and as many of its visits of the day, each
// with a charge of 20,000.00 and a payment: a quarter in the hospital with the bill closed, a
// quarter in it with the bill open (beside which the visits wait to be consolidated), a quarter
// discharged with the bill open and a quarter discharged and billed; each a statement number
// and a request for payment, every fourth bill split with a company. Each is given a package of
// two CBCs and an X-ray (one CBC posted); every fourth keeps what its package save left unused.
void fillHospital(db::Connection& c, int bills) {
    testkit::addPatient(c);
    c.execute("INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package) VALUES ('PK1', "
              "'CHECK-UP')");
    c.execute("INSERT INTO Build_File..tbcoadmpackage_items (packageid, ItemOrder, RevenueID, "
              "ItemID, Amount, Qty) VALUES ('PK1', 1, 'LB', 'CBC', 900, 2), "
              "('PK1', 2, 'XR', 'CHEST', 700, 1)");
    const QString today = c.serverNow().date().toString(Qt::ISODate);
    for (int i = 0; i < bills; ++i) {
        const QString admission = QString::number(100001 + i);
        const QString visit = QStringLiteral("%1B").arg(500 + i, 6, 10, QLatin1Char('0'));
        testkit::addAdmission(c, {.idNum = admission});
        testkit::addAdmission(c, {.idNum = visit, .admDate = today + QStringLiteral(" 08:00:00")});
        const bool inHospital = i % 4 < 2;
        const bool billed = i % 4 == 0 || i % 4 == 3;
        c.execute("UPDATE Patient_Data..tbPatient SET DcrDate = ?, BillingDate = ?, CashBasis = 1 "
                  "WHERE IDNum = ?",
                  {inHospital ? QVariant() : QVariant("2026-12-03 10:00:00"),
                   billed ? QVariant("2026-12-02 10:00:00") : QVariant(), admission});
        for (const QString& bill : {admission, visit}) {
            testkit::addCharge(c, {.idNum = bill,
                                   .refNum = QStringLiteral("CS") + bill,
                                   .amount = base::Money::fromDouble(20000)});
            testkit::addPayment(c, {.idNum = bill, .orNumber = QStringLiteral("OR") + bill});
            c.execute("INSERT INTO Billing..tbBillSOANumber (SOANumber, IDNum, FinalSOA, "
                      "DateGenerated) VALUES (?, ?, 'Y', '2026-12-02 10:00:00')",
                      {QStringLiteral("SOA") + bill, bill});
            if (i % 4 == 0)
                c.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, "
                          "PrimaryAccount, Account1, Account1Amount) VALUES (?, 'H0001', "
                          "'C0001', 5000)",
                          {bill});
        }
        c.execute("INSERT INTO Billing..tbPaymentRequestNoticeLog (IDNum, Kind, NoticeDate) "
                  "VALUES (?, '1', '2026-12-02 10:00:00')",
                  {admission});
        c.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) VALUES (?, 'PK1')",
                  {admission});
        c.execute("UPDATE Patient_Data..tbOutPatient SET PackageID = 'PK1' WHERE IDNum = ?",
                  {visit});
        if (i % 4 == 1)
            c.execute("INSERT INTO Billing..tbPackage_Unused (IDNum, RevenueID, ItemID, Amount, "
                      "Qty, PackageCode) VALUES (?, 'XR', 'CHEST', '700', '1', 'PK1')",
                      {admission});
    }
}

struct Report {
    const char* procedure;
    QVariantList args;
};

// The reports of many bills, each with values that list every bill of its kind.
const QList<Report>& reports() {
    static const QList<Report> all{
        {"Billing..sp_Report_PersonalAccountsWithBalances", {"12/31/2099"}},
        {"Billing..sp_Report_NumberedStatements", {}},
        {"Billing..sp_Report_AdmissionsClosedBills", {}},
        {"Billing..sp_Report_DischargesOpenBills", {}},
        {"Billing..sp_Report_Census", {}},
        {"Billing..sp_Report_Balance10000Up", {}},
        {"Billing..sp_Report_OpenAccounts", {}},
        {"Billing..sp_Report_CashBasis", {"1"}},
        {"Billing..sp_Report_DepositPayments", {}},
        {"Billing..sp_Report_TodaysVisits", {}},
        {"Billing..sp_Report_TodaysVisitsWithBills", {}},
        {"Billing..sp_Report_TodaysVisitsByBalance", {}},
        {"Billing..sp_Report_ClosedBills", {"12/01/2026", "12/31/2026"}},
        {"Billing..sp_Report_AdmissionsOfPeriod", {"12/01/2026", "12/31/2026"}},
        {"Billing..sp_Report_Notices", {"1"}},
        {"Billing..sp_Report_ConfinementBalances", {"H0001"}},
        {"Billing..sp_Report_PatientOldAccounts", {"H0001"}},
        {"Billing..sp_BILLING_LoadPatientForConsolidation", {}},
        {"Billing..sp_Report_PatientsAccountStatusByName", {"12/31/2099"}},
        {"Billing..sp_Report_PatientsAccountStatusByBalance_WithCutOff", {"12/31/2099"}},
        {"Billing..sp_Report_RequestForPayment", {"", "S1", 0}},
        {"Billing..sp_Report_UnusedPackageItems", {"01/01/2000", "12/31/2099"}},
    };
    return all;
}

struct Counted {
    int rows = 0;
    int statements = 0;
};

// Each report's rows and the statements it sent, on a hospital of `bills` admissions and visits;
// counted on a second run, after one that warms what the program keeps.
QList<Counted> runReports(int bills) {
    testkit::DataFolder folder;
    db::Connection& c = folder.connection();
    fillHospital(c, bills);
    QList<Counted> runs;
    for (const Report& report : reports()) {
        c.call(QLatin1String(report.procedure), report.args);
        Counted run;
        db::setStatementObserver(
            [&run](const db::Connection&, const QString&, const QVariantList&) {
                ++run.statements;
            });
        run.rows = c.call(QLatin1String(report.procedure), report.args).recordCount();
        db::setStatementObserver({});
        runs.append(run);
    }
    return runs;
}

// A report of many bills reads their figures in one pass: it sends as many statements for 24
// bills as for 4.
TEST(ReportStatements, DoNotGrowWithTheBills) {
    const QList<Counted> few = runReports(4);
    const QList<Counted> many = runReports(24);
    for (qsizetype i = 0; i < reports().size(); ++i) {
        const char* name = reports()[i].procedure;
        EXPECT_GT(many[i].rows, few[i].rows) << name;
        EXPECT_EQ(many[i].statements, few[i].statements)
            << name << ": " << few[i].rows << " rows in " << few[i].statements << " statements, "
            << many[i].rows << " in " << many[i].statements;
    }
}

} // namespace
