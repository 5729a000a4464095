#include "accounts/allocation_store.h"
#include "accounts/refund_store.h"
#include "builders.h"
#include "concurrent_draws.h"
#include "data_folder.h"
#include "db/db_error.h"

#include <gtest/gtest.h>

using namespace accounts;

namespace {

class RefundStoreTest : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        db.execute("INSERT INTO Billing..tbBillRefundVoucherNumber (LastRVNum) VALUES (NULL)");
        testkit::addDoctor(db, "D01", "SANTOS", "ANA");
    }

    RefundVoucher voucher(const QString& type, double amount = 1000, double tax = 0) {
        RefundVoucher v;
        v.number = "NEW";
        v.idNum = "100001";
        v.hospNum = "H0001";
        v.amount = amount;
        v.type = type;
        v.doctorCode = "D01";
        v.accountNum = "C0001";
        v.tax = tax;
        v.recipient = "JUAN DELA CRUZ";
        v.relationship = "SELF";
        v.employeeCode = "1001";
        return v;
    }

    RefundStore::Outcome issue(RefundVoucher& v, double payment, bool match = false) {
        RefundStore store(db);
        RefundIssue details{"C0001", payment, "Shock wave", match, "1001"};
        return store.issue(v, details, [&](const RefundVoucher& saved) {
            store.saveVoucher(saved);
            return true;
        });
    }

    // "code amount item kind account" per line of the reference, in posting order.
    QStringList billLines(const QString& refNum) {
        QStringList lines;
        for (db::Recordset r = db.query("SELECT RevenueID, Amount, ItemID, DrCr, AccountNum, "
                                        "HospNum FROM Billing..tbBillDailyBill WHERE RefNum = ? "
                                        "ORDER BY LineID",
                                        {refNum});
             !r.eof(); r.next())
            lines << QStringList{r.text("RevenueID"), r.money("Amount").toString(),
                                 r.text("ItemID"), r.text("DrCr"), r.text("AccountNum")}
                         .join(' ');
        return lines;
    }

    int count(const char* table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }
};

TEST_F(RefundStoreTest, NewVoucherDrawsTheNextNumberAndPostsItsLinesUnderIt) {
    RefundVoucher v = voucher("D", 1000, 100);
    ASSERT_EQ(issue(v, 900), RefundStore::Outcome::Issued);
    EXPECT_EQ(v.number, "00000001B");
    EXPECT_EQ(billLines("00000001B"), (QStringList{"RV 1000.00 D01 D C0001", "FP 900.00 D01 P C0001",
                                                   "WD 100.00 D01 P C0001"}));
    RefundStore store(db);
    const auto found = store.find("00000001b  ");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, "D");
    EXPECT_EQ(found->doctorName, "DR. SANTOS, ANA");
    EXPECT_EQ(found->tax, base::Money::fromDouble(100));
    EXPECT_EQ(found->idNum, "100001");

    db.execute("UPDATE Billing..tbBillRefundVoucherNumber SET LastRVNum = 41");
    RefundVoucher next = voucher("E");
    ASSERT_EQ(issue(next, 0), RefundStore::Outcome::Issued);
    EXPECT_EQ(next.number, "00000042B");
    EXPECT_EQ(billLines("00000042B"), (QStringList{"RV 1000.00 D01 D C0001", "CA -1000.00  D C0001"}));
    const db::Recordset spec = db.query("SELECT * FROM Billing..tbBillSpecialProcedureSpecification");
    ASSERT_FALSE(spec.eof());
    EXPECT_EQ(spec.text("RefNum"), "00000042B");
    EXPECT_EQ(spec.text("Specification"), "SHOCK WAVE");
    EXPECT_EQ(spec.text("RevenueID"), "CA");
    EXPECT_EQ(spec.money("Amount"), base::Money::fromDouble(-1000));
}

TEST_F(RefundStoreTest, TypeIPaysUnderTheMatchedCode) {
    db.execute("INSERT INTO Billing..tbBilling_RevenueMatch (RevenueID, MatchID) VALUES ('RD', 'RX')");
    RefundVoucher v = voucher("I");
    ASSERT_EQ(issue(v, 900, true), RefundStore::Outcome::Issued);
    EXPECT_EQ(billLines(v.number), (QStringList{"FP -1000.00 D01 D C0001", "RX 900.00 D01 P C0001"}));
    RefundVoucher off = voucher("I");
    ASSERT_EQ(issue(off, 900, false), RefundStore::Outcome::Issued);
    EXPECT_EQ(billLines(off.number), (QStringList{"FP -1000.00 D01 D C0001", "RD 900.00 D01 P C0001"}));
}

TEST_F(RefundStoreTest, AFailedLastPostingLeavesNoVoucherNoLineAndTheNumberUndrawn) {
    db.execute("CREATE TEMP TRIGGER refuseTax BEFORE INSERT ON Billing..tbBillDailyBill "
               "WHEN NEW.RevenueID = 'WD' BEGIN SELECT RAISE(ABORT, 'posting refused'); END");
    RefundVoucher v = voucher("D", 1000, 100);
    EXPECT_THROW(issue(v, 900), db::DbError);
    EXPECT_EQ(count("Billing..tbBillRefundVoucher"), 0);
    EXPECT_EQ(count("Billing..tbBillDailyBill"), 0);
    EXPECT_TRUE(db.scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").isNull());
}

TEST_F(RefundStoreTest, ARefusedSaveOrAMissingSeriesWritesNothing) {
    RefundStore store(db);
    RefundVoucher v = voucher("A");
    EXPECT_EQ(store.issue(v, {}, [](const RefundVoucher&) { return false; }),
              RefundStore::Outcome::SaveRefused);
    EXPECT_EQ(v.number, "NEW");
    EXPECT_TRUE(db.scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").isNull());
    db.execute("DELETE FROM Billing..tbBillRefundVoucherNumber");
    EXPECT_FALSE(store.seriesReady());
    EXPECT_EQ(issue(v, 0), RefundStore::Outcome::NotSetUp);
    EXPECT_EQ(count("Billing..tbBillRefundVoucher"), 0);
    EXPECT_EQ(count("Billing..tbBillDailyBill"), 0);
    EXPECT_EQ(count("Billing..tbBillRefundVoucherNumber"), 0);
}

TEST_F(RefundStoreTest, TwoWorkstationsIssuingAtOnceGetDifferentNumbers) {
    const QStringList drawn =
        testkit::drawConcurrently(folder, 2, 20, [](db::Connection& c) {
            RefundStore store(c);
            RefundVoucher v;
            v.number = "NEW";
            v.idNum = "100001";
            v.type = "A";
            v.amount = 10;
            return store.issue(v, {}, [&](const RefundVoucher& s) {
                store.saveVoucher(s);
                return true;
            }) == RefundStore::Outcome::Issued
                       ? v.number
                       : QStringLiteral("refused");
        });
    EXPECT_EQ(drawn.size(), 40);
    EXPECT_EQ(testkit::repeated(drawn), "");
    EXPECT_EQ(count("Billing..tbBillRefundVoucher"), 40);
}

TEST_F(RefundStoreTest, RecipientWithAnApostropheIsSavedAndFoundAsTyped) {
    RefundStore store(db);
    RefundVoucher v = voucher("A");
    v.number = "00000007B";
    v.recipient = "O'NEIL";
    v.relationship = "SON'S WIFE";
    store.saveVoucher(v);
    v.recipient = "MARY O'NEIL";
    store.saveVoucher(v); // a reprint saves again under the same number
    EXPECT_EQ(count("Billing..tbBillRefundVoucher"), 1);
    const auto found = store.find("00000007B");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->recipient, "MARY O'NEIL");
    EXPECT_EQ(found->relationship, "SON'S WIFE");
    EXPECT_FALSE(store.find("0000'7B"));
    v.number = " new ";
    EXPECT_THROW(store.saveVoucher(v), db::DbError);
}

TEST_F(RefundStoreTest, WithholdingRateOnlyForDoctorsSubjectToIt) {
    db.execute("UPDATE Build_File..tbCoDoctor SET WithHoldingRate = 0.1 WHERE DoctorID = 'D01'");
    testkit::addDoctor(db, "D02", "REYES", "BEN");
    RefundStore store(db);
    EXPECT_EQ(store.withholdingRate(" D01 "), std::optional<double>(0.1));
    EXPECT_EQ(store.withholdingRate("D02"), std::nullopt);
}

class AllocationStoreTest : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db, {.accountNum = "C0001"});
        testkit::addCharge(db);
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
                   "('C0001', 'LAGUNA MUTUAL')");
        db.execute("INSERT INTO Billing..tbParsCompanyPayment (ORNum, AccountNum, CompanyID, "
                   "TransDate, CheckNum, Amount, CollectorID) VALUES "
                   "('OR-5001', 'C0001', 'LM', '2026-12-01 09:00:00', 'CHK-1', 1000, 'COL1'), "
                   "('OR-5002', 'C0001', 'LM', '2026-12-02 09:00:00', 'CHK-2', 3000, 'COL1')");
    }

    AllocationInput input(const QString& mode, const QString& amount) {
        return {mode, "100001", "H0001", "LM", "OR-5001", "C0001", amount, "5000", "1001"};
    }

    QString remaining(const QString& orNumber) {
        return AllocationStore(db).remainingRemittance(orNumber, "P")->toString();
    }

    base::Money paid() {
        return db.query("SELECT SUM(-Amount) AS Paid FROM Billing..tbBillDailyBill "
                        "WHERE IDNum = '100001' AND RevenueID = 'PY'")
            .money("Paid");
    }
};

TEST_F(AllocationStoreTest, PaymentsAreListedNewestFirstWithTheirRemainingRemittance) {
    AllocationStore store(db);
    db::Recordset all = store.payments("", "P");
    ASSERT_EQ(all.recordCount(), 2);
    EXPECT_EQ(all.text("ORNum"), "OR-5002");
    EXPECT_EQ(all.text("Company"), "LAGUNA MUTUAL");
    EXPECT_EQ(all.text("Amount"), "3000");
    EXPECT_EQ(store.payments("OR-5001", "A").recordCount(), 1);
    EXPECT_EQ(store.payments("OR-9", "P").recordCount(), 0);
    const db::Recordset patients = store.patients("C0001", {}, "P", "OR-5001");
    ASSERT_EQ(patients.recordCount(), 1);
    EXPECT_EQ(patients.columns().mid(0, 8),
              (QStringList{"HospNum", "PatientName", "Room", "Balance", "AccountNum", "IDNum",
                           "AdmDate", "DcrDate"}));
    EXPECT_EQ(patients.text("IDNum"), "100001");
    EXPECT_EQ(store.patients("C0001", {"DELA", "", ""}, "P", "").recordCount(), 1);
    EXPECT_EQ(store.patients("C0001", {"CRUZ", "", ""}, "P", "").recordCount(), 0);
    EXPECT_EQ(store.patients("", {}, "P", "").recordCount(), 0);
}

TEST_F(AllocationStoreTest, AllocationPaysTheBillAndAnAdjustmentTakesItBack) {
    AllocationStore store(db);
    ASSERT_EQ(store.post(input("P", "500.00")), AllocationStore::Outcome::Posted);
    EXPECT_EQ(remaining("OR-5001"), "500.00");
    EXPECT_EQ(paid(), base::Money::fromDouble(500));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsAllocationLedger").toInt(), 2);
    EXPECT_EQ(db.query("SELECT Balance FROM Billing..tbParsReceivableInfo WHERE IDNum = '100001'")
                  .money("Balance"),
              base::Money::fromDouble(0)); // the 500.00 charge, paid

    ASSERT_EQ(store.post(input("A", "500.00")), AllocationStore::Outcome::Posted);
    EXPECT_EQ(remaining("OR-5001"), "1000.00");
    EXPECT_EQ(paid(), base::Money());
}

TEST_F(AllocationStoreTest, AnAllocationPastTheRemainingRemittanceIsRefused) {
    AllocationStore store(db);
    ASSERT_EQ(store.post(input("P", "600.00")), AllocationStore::Outcome::Posted);
    // A second clerk still sees 1000 listed.
    EXPECT_EQ(store.post(input("P", "400.01")), AllocationStore::Outcome::AboveRemittance);
    EXPECT_EQ(remaining("OR-5001"), "400.00");
    EXPECT_EQ(store.post(input("P", "400.00")), AllocationStore::Outcome::Posted);
    EXPECT_EQ(remaining("OR-5001"), "0.00");
    // Adjustments have no limit.
    EXPECT_EQ(store.post(input("A", "5000.00")), AllocationStore::Outcome::Posted);
    AllocationInput gone = input("P", "1.00");
    gone.docNum = "OR-9999";
    EXPECT_EQ(store.post(gone), AllocationStore::Outcome::AboveRemittance);
}

TEST_F(AllocationStoreTest, AFailedCompanyLineRollsBackThePaymentLine) {
    db.execute("CREATE TEMP TRIGGER refuseCompanyLine BEFORE INSERT ON "
               "Billing..tbParsAllocationLedger WHEN NEW.TransCode = 'AI' "
               "BEGIN SELECT RAISE(ABORT, 'company line refused'); END");
    AllocationStore store(db);
    EXPECT_THROW(store.post(input("P", "500.00")), db::DbError);
    EXPECT_EQ(paid(), base::Money());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsAllocationLedger").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsReceivableInfo").toInt(), 0);
}

} // namespace
