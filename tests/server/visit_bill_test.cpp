#include "builders.h"
#include "data_folder.h"
#include "server/demo/demo_data.h"
#include "server/procedures/bill_figures.h"

namespace {

// A visit and an admission of one patient, each with a laboratory line, a doctor's fee and a
// payment on its own ledger.
class VisitBill : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db);
        testkit::addAdmission(db, {.idNum = "OP1", .accountNum = {}});
        testkit::addRevenueCode(db, {.revenueId = "LB", .itemName = "LABORATORY"});
        testkit::addRevenueCode(db, {.revenueId = "XR", .itemName = "X-RAY"});
        testkit::addRevenueCode(
            db, {.revenueId = "MD", .itemName = "DOCTOR'S FEE", .drCr = "P", .lgrp = "F"});
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
                   "VALUES ('D1', 'ANA', 'REYES'), ('D2', 'BEN', 'SANTOS')");
        testkit::addCharge(db, {.idNum = "OP1", .amount = base::Money::fromDouble(300)});
        testkit::addCharge(db, {.idNum = "OP1",
                                .revenueId = "MD",
                                .itemId = "D1",
                                .refNum = "CS2",
                                .amount = base::Money::fromDouble(1000),
                                .drCr = "P"});
        testkit::addPayment(
            db, {.idNum = "OP1", .orNumber = "OR-OP", .amount = base::Money::fromDouble(100)});
        testkit::addCharge(db, {.revenueId = "XR", .amount = base::Money::fromDouble(780)});
        testkit::addCharge(db, {.revenueId = "MD",
                                .itemId = "D2",
                                .refNum = "CS3",
                                .amount = base::Money::fromDouble(2000),
                                .drCr = "P"});
        testkit::addPayment(db, {.orNumber = "OR-IN", .amount = base::Money::fromDouble(50)});
    }

    QStringList column(const char* procedure, const char* idNum, const char* name) {
        QStringList values;
        for (auto rs = db.call(QString::fromLatin1(procedure), {QString::fromLatin1(idNum)});
             !rs.eof(); rs.next())
            values << rs.text(QString::fromLatin1(name));
        return values;
    }
    QStringList workLines(const char* idNum) {
        QStringList found;
        for (auto rs = db.query("SELECT Description FROM Billing..tbSOAWorkData WHERE IDNum = ? "
                                "ORDER BY LineID",
                                {QString::fromLatin1(idNum)});
             !rs.eof(); rs.next())
            found << rs.text("Description");
        return found;
    }
};

TEST_F(VisitBill, EachSummaryReadsItsOwnLedger) {
    EXPECT_EQ(column("Billing..sp_BILLING_LoadCharges", "OP1", "Description"),
              QStringList{"LABORATORY"});
    EXPECT_EQ(column("Billing..sp_BILLING_LoadCharges", "100001", "Description"),
              QStringList{"X-RAY"});
    EXPECT_EQ(column("Billing..sp_BILLING_LoadPayments", "OP1", "Description"),
              QStringList{"OR-OP"});
    EXPECT_EQ(column("Billing..sp_BILLING_LoadPayments", "100001", "Description"),
              QStringList{"OR-IN"});
    EXPECT_EQ(column("Billing..sp_BILLING_LoadPF", "OP1", "ItemID"), QStringList{"D1"});
    EXPECT_EQ(column("Billing..sp_BILLING_LoadPF", "100001", "ItemID"), QStringList{"D2"});
    EXPECT_EQ(column("Billing..sp_PARS_ComputeMedicalFeeSummarized", "OP1", "Medicalfeesummarized"),
              QStringList{"1000"});
}

TEST_F(VisitBill, TheWorkDataOfAVisitHoldsItsLinesAndASecondCallReplacesTheFirst) {
    db.call("Billing..sp_PARS_LoadSOA_NoHMO", {"OP1", "", "N", "1001"});
    db.call("Billing..sp_PARS_LoadSOA_NoHMO", {"100001", "", "N", "1001"});
    const QStringList visit{"LABORATORY", "DR. ANA REYES", "OR # OR-OP"};
    EXPECT_EQ(workLines("OP1"), visit);
    EXPECT_EQ(workLines("100001"), (QStringList{"X-RAY", "DR. BEN SANTOS", "OR # OR-IN"}));

    testkit::addCharge(db, {.idNum = "OP1",
                            .revenueId = "XR",
                            .refNum = "CS9",
                            .amount = base::Money::fromDouble(780)});
    db.call("Billing..sp_PARS_LoadSOA_NoHMO", {"OP1", "", "N", "1001"});
    EXPECT_EQ(workLines("OP1"),
              (QStringList{"LABORATORY", "X-RAY", "DR. ANA REYES", "OR # OR-OP"}));
    EXPECT_EQ(workLines("100001").size(), 3);
}

TEST_F(VisitBill, WithoutAPartitionAVisitIsPaidByItsOwnAccount) {
    EXPECT_EQ(column("Billing..sp_PARS_LoadMultipleCompanies_Ver2", "OP1", "AccountNum"),
              QStringList{"H0001"});
}

// The demo's emergency-room visit split between a health plan, the employees' account and the
// patient: the patient's share is what the companies leave of the amount due, on the
// workspace's shares and on the statements' lines alike.
using DemoVisitSplit = testkit::DatabaseTest;

TEST_F(DemoVisitSplit, TheSharesAddUpToTheAmountDue) {
    server::demo::fillDemoData(db);
    const base::Money due = server::bill::figures(db, "000455B").balance();
    base::Money shares;
    base::Money primary;
    for (auto rs = db.call("Billing..sp_PARS_LoadMultipleCompanies_Ver2", {"000455B"}); !rs.eof();
         rs.next()) {
        shares += rs.money("Amount");
        if (rs.flag("IsPrimary"))
            primary = rs.money("Amount");
    }
    EXPECT_EQ(shares, due);
    EXPECT_EQ(primary, due - base::Money::fromDouble(3000));
    db.call("Billing..sp_PARS_LoadSOA", {"000455B", "", "N", "1001"});
    EXPECT_EQ(db.scalar("SELECT SUM(Due) FROM Billing..tbSOAWorkData WHERE IDNum = '000455B' "
                        "AND Source = 'S'")
                  .toDouble(),
              primary.toDouble());
}

} // namespace
