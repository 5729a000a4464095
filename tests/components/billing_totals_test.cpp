/*
 * Checks clsBilling's totals for one admission with charges, PHIC shares and payments, plus an
 * overpaid admission and one with no lines.
 */
#include "builders.h"
#include "components/billing.h"
#include "data_folder.h"

namespace {

// Charges with a credit and a PHIC share, a payment, a doctor's fee with PHIC's part and a
// payment to the doctor.
class BillTotals : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db);
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('MD', 'DOCTOR''S FEE', 'P', 'F'), "
                   "('DP', 'DOCTOR''S PAYMENT', 'P', 'S'), ('PY', 'PAYMENT', 'C', 'P')");
        // The expected hospital bill follows from these lines: 1000.25 - 200 = 800.25, less PHIC's
        // 100 on LB, gives 700.25.
        line("LB", 1000.25, "D");
        line("LB", -200, "D");
        // The doctor's fee 5000, less the doctor's payment 1000 and PHIC's 1500, gives the medical
        // fee of 2500.
        line("MD", 5000, "P", "D1");
        line("DP", -1000, "P", "D1");
        testkit::PaymentSpec payment;
        payment.amount = base::Money::fromDouble(300);
        testkit::addPayment(db, payment);
        db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
                   "VALUES ('100001', 'LB', 100)");
        db.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) "
                   "VALUES ('100001', 'D1', 1500)");
        billing.InitConnection(db);
    }

    void line(const char* revenue, double amount, const char* drCr, const char* item = "X") {
        testkit::ChargeSpec c;
        c.revenueId = QString::fromLatin1(revenue);
        c.itemId = QString::fromLatin1(item);
        c.amount = base::Money::fromDouble(amount);
        c.drCr = QString::fromLatin1(drCr);
        testkit::addCharge(db, c);
    }

    components::clsBilling billing;
};

TEST_F(BillTotals, EachTotalFromTheSummaryProcedures) {
    EXPECT_DOUBLE_EQ(billing.HospitalBill(QStringLiteral("100001")), 700.25);
    EXPECT_DOUBLE_EQ(billing.TotalPayment(QStringLiteral("100001")), 300);
    EXPECT_DOUBLE_EQ(billing.MedicalFee(QStringLiteral("100001")), 2500);
    // 700.25 + 2500 - 300 paid = 2900.25.
    EXPECT_DOUBLE_EQ(billing.TotalBill(QStringLiteral("100001")), 2900.25);
}

TEST_F(BillTotals, AnOverpaidBillHasANegativeBalance) {
    testkit::PaymentSpec payment;
    payment.orNumber = QStringLiteral("OR-2");
    payment.amount = base::Money::fromDouble(4000);
    testkit::addPayment(db, payment);
    // With another 4000 paid: 2900.25 - 4000 = -1099.75.
    EXPECT_DOUBLE_EQ(billing.TotalBill(QStringLiteral("100001")), -1099.75);
}

TEST_F(BillTotals, AnAdmissionWithoutLinesOwesNothing) {
    // An IDNum with no rows at all totals zero rather than failing.
    EXPECT_DOUBLE_EQ(billing.TotalBill(QStringLiteral("999999")), 0);
}

} // namespace
