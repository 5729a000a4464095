#include "builders.h"
#include "data_folder.h"
#include "db/connection.h"
#include "server/demo/demo_data.h"
#include "server/procedures/bill_figures.h"

#include <QDate>
#include <QHash>

#include <tuple>

namespace {

// A bill with two departments, a senior discount detailed on the x-ray, an employee discount,
// a doctor's fee with a doctor's discount and a payment to the doctor, PHIC on both.
class BillFigures : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db);
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, ItemName, "
                   "DrCr, LGRP) VALUES ('LB', 'LABORATORY', NULL, 'D', 'L'), "
                   "('XR', 'X-RAY', NULL, 'D', 'X'), ('PH', 'PHARMACY', NULL, 'D', 'D'), "
                   "('MD', 'DOCTOR''S FEE', NULL, 'P', 'F'), "
                   "('CF', 'DISCOUNT', 'SENIOR CITIZEN', 'C', 'D'), "
                   "('EM', 'EMPLOYEE', 'EMPLOYEE DISCOUNT', 'C', 'D'), "
                   "('FD', 'DOCTOR''S DISCOUNT', NULL, 'P', 'F'), "
                   "('DP', 'DOCTOR''S PAYMENT', NULL, 'P', 'S')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
                   "VALUES ('D1', 'ANA', 'REYES')");
        testkit::ChargeLines lines(db);
        lines.add("LB", 2000, "CBC");
        lines.add("XR", 1000, "CXR");
        lines.add("PH", 400, "AMX");
        lines.add("CF", -500, "", "C");
        lines.add("EM", -100, "", "C");
        lines.add("MD", 5000, "D1", "P");
        lines.add("FD", -1000, "D1", "P");
        lines.add("DP", -1500, "D1", "P");
        db.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, Description, "
                   "Discount, LineRevenueID) VALUES ('100001', 'CF', 'X-RAY', 300, 'XR')");
        db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
                   "VALUES ('100001', 'LB', 1900)");
        db.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) "
                   "VALUES ('100001', 'D1', 1200)");
    }
};

TEST_F(BillFigures, PartitionGridsTakeDiscountsIntoTheirDiscountColumns) {
    QStringList hospital;
    for (auto r = db.call("Billing..sp_BILLING_LoadHospCharges_Columns_Ver1", {"100001", "C1"});
         !r.eof(); r.next())
        if (r.text("TransType") == QLatin1String("0"))
            hospital << r.text("RevenueID") + QLatin1Char(' ') + r.money("Amount").toString() +
                            QLatin1Char(' ') + r.money("Discount").toString();
    // The detailed 300.00 stays on the x-ray; the other 300.00 goes to the departments in
    // order, each up to what PHIC leaves of it. No discount is listed as a charge.
    EXPECT_EQ(hospital,
              QStringList({"PH 400.00 200.00", "LB 2000.00 100.00", "XR 1000.00 300.00"}));

    auto fees = db.call("Billing..sp_BILLING_LoadProfessionalFees_Ver1", {"100001", "C1"});
    ASSERT_EQ(fees.recordCount(), 1);
    EXPECT_EQ(fees.text("RevenueID"), "MD");
    EXPECT_EQ(fees.money("Amount"), base::Money::fromDouble(5000));
    EXPECT_EQ(fees.money("Discount"), base::Money::fromDouble(1000));
    EXPECT_EQ(fees.money("Payment"), base::Money::fromDouble(1500));
    EXPECT_EQ(fees.money("PHIC"), base::Money::fromDouble(1200));
}

TEST_F(BillFigures, WorkspaceTotalsAndStatementAddUpToOneBalance) {
    // Charges 3,400.00 less discounts 600.00 and PHIC 1,900.00; fees 5,000.00 less the
    // doctor's discount 1,000.00, PHIC 1,200.00 and 1,500.00 paid to the doctor.
    const auto value = [this](const char* procedure, const char* column) {
        return db.call(QString::fromLatin1(procedure), {"100001"})
            .money(QString::fromLatin1(column));
    };
    EXPECT_EQ(value("Billing..sp_PARS_ComputeHospitalBillSummarized", "HospitalBillSummarized"),
              base::Money::fromDouble(900));
    EXPECT_EQ(value("Billing..sp_PARS_ComputeMedicalFeeSummarized", "Medicalfeesummarized"),
              base::Money::fromDouble(1300));
    db.call("Billing..sp_PARS_LoadSOA_NoHMO", {"100001", "", "N", "1001"});
    QStringList work;
    base::Money due;
    for (auto r = db.query("SELECT Description, Amount, Discount, Due FROM "
                           "Billing..tbSOAWorkData ORDER BY SectionNo, LineID");
         !r.eof(); r.next()) {
        work << r.text("Description") + QLatin1Char(' ') + r.money("Amount").toString() +
                    QLatin1Char(' ') + r.money("Discount").toString();
        due += r.money("Due");
    }
    EXPECT_EQ(
        work,
        QStringList({"LABORATORY 2000.00 0.00", "PHARMACY 400.00 0.00", "X-RAY 1000.00 0.00",
                     "LESS: SENIOR CITIZEN 0.00 500.00", "LESS: EMPLOYEE DISCOUNT 0.00 100.00",
                     "DR. ANA REYES 5000.00 1000.00", "PAID TO DR. ANA REYES # CS8 0.00 0.00"}));
    EXPECT_EQ(due, base::Money::fromDouble(2200));
}

// A line posted here or at another workstation shows at the next reading, one posted and
// rolled back never does, and a cut-off leaves out what came later on both sides of the bill.
TEST_F(BillFigures, EveryReadingFollowsThePostingsAndTheCutOff) {
    const auto charges = [this] { return server::bill::figures(db, "100001").charges; };
    const base::Money before = charges();
    EXPECT_EQ(before, base::Money::fromDouble(3400));
    EXPECT_EQ(charges(), before);

    testkit::addCharge(db, {.refNum = "CS20", .amount = base::Money::fromDouble(10)});
    EXPECT_EQ(charges(), before + base::Money::fromDouble(10));

    testkit::addCharge(*folder.openAnother(),
                       {.refNum = "CS21", .amount = base::Money::fromDouble(20)});
    EXPECT_EQ(charges(), before + base::Money::fromDouble(30));

    {
        auto tx = db.transaction();
        testkit::addCharge(db, {.refNum = "CS22", .amount = base::Money::fromDouble(40)});
        EXPECT_EQ(charges(), before + base::Money::fromDouble(70));
    }
    EXPECT_EQ(charges(), before + base::Money::fromDouble(30));

    testkit::addCharge(db, {.revenueId = "MD", .itemId = "D1", .refNum = "CS23",
                            .amount = base::Money::fromDouble(50), .drCr = "P",
                            .transDate = "2026-12-05 09:00:00"});
    const server::bill::Figures cut = server::bill::figures(db, "100001", "2026-12-02 00:00:00");
    EXPECT_EQ(cut.charges, before + base::Money::fromDouble(30));
    EXPECT_EQ(cut.fees, base::Money::fromDouble(5000));
    EXPECT_EQ(server::bill::figures(db, "100001").fees, base::Money::fromDouble(5050));
}

// The sums a workstation keeps of a bill give way to another workstation's committed posting at
// the next reading, and stand when that posting is rolled back; inside a save, also to its own.
TEST_F(BillFigures, KeptSumsFollowAnotherWorkstationsCommitsOnly) {
    const auto charges = [this] { return server::bill::figures(db, "100001").charges; };
    auto other = folder.openAnother();
    EXPECT_EQ(charges(), base::Money::fromDouble(3400));
    {
        auto tx = other->transaction();
        testkit::addCharge(*other, {.refNum = "CS30", .amount = base::Money::fromDouble(10)});
        tx.commit();
    }
    EXPECT_EQ(charges(), base::Money::fromDouble(3410));
    {
        auto tx = other->transaction();
        testkit::addCharge(*other, {.refNum = "CS31", .amount = base::Money::fromDouble(20)});
        EXPECT_EQ(charges(), base::Money::fromDouble(3410));
    }
    EXPECT_EQ(charges(), base::Money::fromDouble(3410));
    other->execute("DELETE FROM Billing..tbBillDailyBill WHERE RefNum = 'CS30'");
    EXPECT_EQ(charges(), base::Money::fromDouble(3400));
    if (!db.onServer())
        return; // a data folder's transaction holds the other workstation's save off
    {
        // Inside a save the sums follow the others' commits, then its own postings.
        auto tx = db.transaction();
        EXPECT_EQ(charges(), base::Money::fromDouble(3400));
        testkit::addCharge(*other, {.refNum = "CS32", .amount = base::Money::fromDouble(5)});
        EXPECT_EQ(charges(), base::Money::fromDouble(3405));
        testkit::addCharge(db, {.refNum = "CS33", .amount = base::Money::fromDouble(7)});
        EXPECT_EQ(charges(), base::Money::fromDouble(3412));
    }
    EXPECT_EQ(charges(), base::Money::fromDouble(3405));
}

// Admission 100001 with LB 1,400.00 on its own ledger and XR 900.00 under its number on the
// visits'; visit 000001B with LB 600.00 on its own and XR 250.00 under its number on the
// admissions'. Both split with C0002, each also with a slot that has an amount and no account.
class OneReading : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db);
        testkit::addAdmission(db, {.idNum = "000001B"});
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('XR', 'X-RAY', 'D', 'X')");
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Class) VALUES "
                   "('C0002', 'SECOND COMPANY', 'H')");
        testkit::addCharge(db, {.amount = base::Money::fromDouble(1400)});
        testkit::addCharge(db, {.idNum = "000001B", .amount = base::Money::fromDouble(600)});
        for (const auto& [ledger, idNum, amount] :
             {std::tuple{"tbBillOPDailyOut", "100001", 900}, {"tbBillDailyBill", "000001B", 250}})
            db.execute(QStringLiteral("INSERT INTO Billing..%1 (IDNum, HospNum, RevenueID, "
                                      "ItemID, RefNum, TransDate, Quantity, Amount, DrCr) "
                                      "VALUES (?, 'H0001', 'XR', 'CXR', 'CS9', "
                                      "'2026-12-01 10:00:00', 1, ?, 'D')")
                           .arg(QLatin1String(ledger)),
                       {QString::fromLatin1(idNum), amount});
        db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
                   "PrimaryAccountAmount, Account1, Account1Amount, Account2, Account2Amount) "
                   "VALUES ('100001', 'H0001', 400, 'C0002', 1000, NULL, 300), "
                   "('000001B', 'H0001', 400, 'C0002', 200, ' ', 100)");
    }

    // What the statement of `account` gives as due.
    base::Money statementDue(const QString& idNum, const QString& account) {
        db.execute("DELETE FROM Billing..tbSOAWorkData");
        db.call("Billing..sp_PARS_LoadSOA", {idNum, account, "N", "1001"});
        base::Money due;
        for (auto r = db.query("SELECT Due FROM Billing..tbSOAWorkData WHERE IDNum = ?", {idNum});
             !r.eof(); r.next())
            due += r.money("Due");
        return due;
    }
};

// A bill is its own ledger's lines, one by one and many at once; a slot without an account is
// nobody's share, so the patient keeps its amount in the slot list, the primary share, the
// statements and the personal accounts alike.
TEST_F(OneReading, EveryReadingTakesTheBillsOwnLedgerAndTheSlotsWithAnAccount) {
    struct Case {
        const char* idNum;
        double balance;
        double company;
        bool admission; // listed by the account status too
    };
    const Case cases[] = {{"100001", 1400, 1000, true}, {"000001B", 600, 200, false}};
    QHash<QString, base::Money> personal;
    for (db::Recordset r =
             db.call("Billing..sp_Report_PersonalAccountsWithBalances", {"12/31/2026"});
         !r.eof(); r.next())
        personal.insert(r.text("IDNum").trimmed(), r.money("Balance"));
    QHash<QString, base::Money> status;
    for (db::Recordset r =
             db.call("Billing..sp_Report_PatientsAccountStatusByName", {"12/31/2026"});
         !r.eof(); r.next())
        status.insert(r.text("IDNum").trimmed(), r.money("Balance"));
    for (const Case& k : cases) {
        const QString id = QString::fromLatin1(k.idNum);
        SCOPED_TRACE(k.idNum);
        const base::Money balance = base::Money::fromDouble(k.balance);
        const base::Money own = balance - base::Money::fromDouble(k.company);
        EXPECT_EQ(server::bill::figures(db, id).balance(), balance);
        EXPECT_EQ(db.call("Billing..sp_PARS_ComputeHospitalBillSummarized", {id})
                      .money("HospitalBillSummarized"),
                  balance);
        EXPECT_EQ(server::bill::primaryShare(db, id), own);
        EXPECT_EQ(statementDue(id, "H0001"), own);
        EXPECT_EQ(statementDue(id, "C0002"), base::Money::fromDouble(k.company));
        EXPECT_EQ(personal.value(id), own);
        if (k.admission) {
            EXPECT_EQ(status.value(id), balance);
        }
    }
    // The visit's payers: the patient keeps what the company does not carry, nothing else listed.
    QStringList payers;
    for (db::Recordset r = db.call("Billing..sp_PARS_LoadMultipleCompanies_Ver2", {"000001B"});
         !r.eof(); r.next())
        payers << r.text("AccountNum") + QLatin1Char(' ') + r.money("Amount").toString();
    EXPECT_EQ(payers.join(", "), "H0001 400.00, C0002 200.00");
}
} // namespace

namespace {

// Every demo admission weighed at once owes what its own figures say; one without lines is not
// listed.
TEST(AdmissionBalances, AgreeWithEachAdmissionsFigures) {
    testkit::DataFolder folder;
    db::Connection& c = folder.connection();
    server::demo::fillDemoData(c);
    const QHash<QString, base::Money> balances = server::bill::admissionBalances(c);
    int weighed = 0;
    for (db::Recordset r = c.query("SELECT IDNum FROM Patient_Data..tbPatient"); !r.eof();
         r.next()) {
        const QString id = r.text("IDNum");
        EXPECT_EQ(balances.value(id), server::bill::figures(c, id).balance()) << id.toStdString();
        weighed += balances.contains(id) ? 1 : 0;
    }
    EXPECT_GT(weighed, 5);
    c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, DrCr) "
              "VALUES ('260001', 'MD', 'D-NEW', 700, 'P')");
    EXPECT_EQ(server::bill::admissionBalances(c).value("260001"),
              server::bill::figures(c, "260001").balance());
}


// The account status report prints each in-patient's figures as the bill reads them, with and
// without the cut-off at the end of the report's day (the demo posts lines on its last day).
TEST(AccountStatus, PrintsEachAdmissionsFigures) {
    testkit::DataFolder folder;
    db::Connection& c = folder.connection();
    server::demo::fillDemoData(c);
    const QDate today = QDate::currentDate();
    for (const QDate& day : {today, today.addDays(-1)}) {
        for (const char* cutOff : {"", "_WithCutOff"}) {
            const QString postedUpTo =
                *cutOff ? day.toString("yyyy-MM-dd") + " 23:59:59" : QString();
            int listed = 0;
            for (db::Recordset r =
                     c.call(QStringLiteral("Billing..sp_Report_PatientsAccountStatusByName") +
                                QLatin1String(cutOff),
                            {day.toString("MM/dd/yyyy")});
                 !r.eof(); r.next(), ++listed) {
                const QString id = r.text("IDNum");
                const server::bill::Figures f = server::bill::figures(c, id, postedUpTo);
                const QString where = id + " " + cutOff + " " + day.toString(Qt::ISODate);
                EXPECT_EQ(r.money("Charges"), f.charges + f.fees) << qPrintable(where);
                EXPECT_EQ(r.money("Deductions"), f.deductions()) << qPrintable(where);
                EXPECT_EQ(r.money("Payments"), f.payments + f.doctorPayments)
                    << qPrintable(where);
                EXPECT_EQ(r.money("Balance"), f.balance()) << qPrintable(where);
            }
            EXPECT_GT(listed, 5) << cutOff;
        }
    }
}

} // namespace
