/*
 * Checks the out-patient lists of charges, payments and professional fees that are loaded for one
 * visit. SetUp adds a patient, the visit OP1 and a default admission, which the tests post to as
 * "100001". It then seeds revenue codes and doctors, sets up both tree lists, and lays out the fee
 * grid the out-patient way. charge() inserts one ledger line, and rowTexts flattens each row so
 * whole rows can be compared. The Load functions fill both the widgets and the total boxes that
 * are bound into the ChargeList, PaymentList and ProfFeeList fields.
 */
#include "builders.h"
#include "program_session.h"
#include "ui/tally_grid.h"
#include "workspace/summary_lists.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

// The out-patient workspace's lists over a visit: its own lines of the out-patient ledger.
class VisitLists : public testkit::ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        testkit::addPatient(db);
        testkit::AdmissionSpec visit;
        visit.idNum = QStringLiteral("OP1");
        testkit::addAdmission(db, visit);
        testkit::addAdmission(db);
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('XR', 'X-RAY', 'D', 'X'), "
                   "('CT', 'CT-SCAN', 'D', 'C'), ('MD', 'DOCTOR''S FEE', 'P', 'F'), "
                   "('PY', 'PAYMENT', 'C', 'P')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) VALUES "
                   "('D1', 'ANA', 'REYES'), ('D2', 'BEN', 'SANTOS')");
        workspace::setUpChargeList(lvwCharges);
        workspace::setUpPaymentList(lvwPayments);
        workspace::InitProfFeeGrid(grid, workspace::outPatientLists());
    }

    // Lines default to item "X" and drCr "D". Doctor's fees pass the doctor's ID as the item and
    // "P".
    void charge(const char* idNum, const char* revenue, double amount, const char* item = "X",
                const char* drCr = "D") {
        testkit::ChargeSpec line;
        line.idNum = QString::fromLatin1(idNum);
        line.revenueId = QString::fromLatin1(revenue);
        line.itemId = QString::fromLatin1(item);
        line.amount = base::Money::fromDouble(amount);
        line.drCr = QString::fromLatin1(drCr);
        testkit::addCharge(db, line);
    }

    // Each row becomes its column texts joined by '|', in column order, so an empty last cell
    // leaves a trailing '|'.
    static QStringList rowTexts(const QTreeWidget& list) {
        QStringList rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list.columnCount(); ++c)
                cells << list.topLevelItem(i)->text(c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    QTreeWidget lvwCharges, lvwPayments;
    QLineEdit amount, phic, excess, payments, amountPF, phicPF, excessPF;
    ui::TallyGrid grid;
    // These are declared after the widgets they point to, so every pointer is built before it is
    // taken.
    workspace::ChargeList charges{&lvwCharges, &amount, &phic, &excess};
    workspace::PaymentList paymentList{&lvwPayments, &payments};
    workspace::ProfFeeList fees{&grid, &amountPF, &phicPF, &excessPF};
};

TEST_F(VisitLists, ADepartmentWithoutExcessIsNeitherListedNorSummed) {
    charge("OP1", "LB", 5000);
    charge("OP1", "XR", 2000);
    charge("OP1", "CT", 1500.255);
    // PHIC covers 1000 of LB's 5000, leaving 4000 excess. It covers all 2000 of XR, leaving zero
    // excess, so XR is dropped from both the list and the sums.
    db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
               "VALUES ('OP1', 'LB', 1000), ('OP1', 'XR', 2000)");
    workspace::LoadChargeSummary(charges, QStringLiteral("OP1"), workspace::outPatientLists());
    EXPECT_EQ(rowTexts(lvwCharges), (QStringList{"CT-SCAN|1,500.26|0.00|1,500.26",
                                                 "LABORATORY|5,000.00|1,000.00|4,000.00"}));
    // The sums are 5000 + 1500.26 = 6500.26 charged, 1000 PHIC, and 4000 + 1500.26 = 5500.26
    // excess.
    EXPECT_EQ(amount.text(), "6,500.26");
    EXPECT_EQ(phic.text(), "1,000.00");
    EXPECT_EQ(excess.text(), "5,500.26");

    // The in-patient lists keep every department.
    workspace::LoadChargeSummary(charges, QStringLiteral("OP1"));
    // Without the out-patient lists argument, XR is listed too, giving 3 rows.
    EXPECT_EQ(lvwCharges.topLevelItemCount(), 3);
}

TEST_F(VisitLists, AVisitShowsItsOwnLinesAndAnAdmissionNoneOfTheVisits) {
    charge("OP1", "LB", 300);
    charge("100001", "XR", 780);
    // An MD line with drCr "P" goes to the fee grid and not to the charge list.
    charge("OP1", "MD", 1000, "D1", "P");
    charge("100001", "MD", 2000, "D2", "P");
    workspace::LoadChargeSummary(charges, QStringLiteral("OP1"), workspace::outPatientLists());
    EXPECT_EQ(rowTexts(lvwCharges), QStringList{"LABORATORY|300.00|0.00|300.00"});
    workspace::LoadProfFees(fees, QStringLiteral("OP1"));
    // Row 0 is the header row and column 5 holds the doctor ID. Row 2 is empty because only OP1's
    // own fee is loaded.
    EXPECT_EQ(grid.text(1, 5), "D1");
    EXPECT_EQ(grid.text(2, 5), "");
    EXPECT_EQ(amountPF.text(), "1,000.00");

    // The admission's lists hold only its own lines and none of OP1's.
    workspace::LoadChargeSummary(charges, QStringLiteral("100001"));
    EXPECT_EQ(rowTexts(lvwCharges), QStringList{"X-RAY|780.00|0.00|780.00"});
    workspace::LoadProfFees(fees, QStringLiteral("100001"));
    EXPECT_EQ(grid.text(1, 5), "D2");
}

TEST_F(VisitLists, PaymentsLeaveTheDateEmpty) {
    testkit::PaymentSpec payment;
    payment.idNum = QStringLiteral("OP1");
    payment.orNumber = QStringLiteral("OR-9");
    payment.amount = base::Money::fromDouble(500);
    testkit::addPayment(db, payment);
    // The default payment does not belong to OP1 and is not listed.
    testkit::addPayment(db);
    workspace::LoadPaymentList(paymentList, QStringLiteral("OP1"), workspace::outPatientLists());
    // The columns are OR number, amount and an empty date.
    EXPECT_EQ(rowTexts(lvwPayments), QStringList{"OR-9|500.00|"});
    EXPECT_EQ(payments.text(), "500.00");
}

TEST_F(VisitLists, TheFeeGridHasTheNarrowerDescription) {
    // Integer division gives a width of 173.
    EXPECT_EQ(grid.columnWidth(1), 2600 / 15);
    EXPECT_EQ(grid.text(0, 1), "Desciption");
    EXPECT_TRUE(grid.isColumnHidden(5));
}

TEST_F(VisitLists, ElevenFeesGrowTheGrid) {
    for (int i = 1; i <= 11; ++i) {
        // Doctor IDs come out zero-padded to two digits, X01 through X11, so they sort in order.
        const QString doctor = QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0'));
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
                   "VALUES (?, 'DOC', ?)",
                   {doctor, doctor});
        const QByteArray code = doctor.toLatin1();
        charge("OP1", "MD", 100, code.constData(), "P");
    }
    workspace::LoadProfFees(fees, QStringLiteral("OP1"));
    // Eleven fees plus the header row make 12 rows, and the sum is 11 × 100 = 1,100.00.
    EXPECT_EQ(grid.rows(), 12);
    EXPECT_EQ(grid.text(11, 5), "X11");
    EXPECT_EQ(amountPF.text(), "1,100.00");
}

} // namespace
