/*
 * Tests the three summary loaders. LoadChargeSummary fills a per-department charge list with PHIC
 * shares and totals. LoadPaymentList lists receipts with their total. LoadProfFees fills the fee
 * grid with one doctor per row. Before each test the fixture seeds a patient, an admission,
 * revenue codes and doctors, then sets up the lists' columns and the grid. Each loader is handed a
 * struct of pointers to its list and its total boxes.
 */
#include "builders.h"
#include "db/db_error.h"
#include "program_session.h"
#include "ui/scripted_responder.h"
#include "ui/tally_grid.h"
#include "workspace/summary_lists.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

class SummaryLists : public testkit::ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        testkit::addPatient(db);
        testkit::addAdmission(db);
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('XR', 'X-RAY', 'D', 'X'), "
                   "('MD', 'DOCTOR''S FEE', 'P', 'F'), ('PY', 'PAYMENT', 'C', 'P')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) VALUES "
                   "('D1', 'ANA', 'REYES'), ('D2', 'BEN', 'SANTOS'), ('D3', 'CARLO', 'TAN')");
        workspace::setUpChargeList(lvwCharges);
        workspace::setUpPaymentList(lvwPayments);
        workspace::InitProfFeeGrid(grid);
    }

    void charge(const char* revenue, double amount, const char* item = "X",
                const char* drCr = "D") {
        testkit::ChargeSpec line;
        line.revenueId = QString::fromLatin1(revenue);
        line.itemId = QString::fromLatin1(item);
        line.amount = base::Money::fromDouble(amount);
        line.drCr = QString::fromLatin1(drCr);
        testkit::addCharge(db, line);
    }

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

    // The widgets are declared before the structs that point to them, so they are built first and
    // destroyed last.
    QTreeWidget lvwCharges, lvwPayments;
    QLineEdit amount, phic, excess, payments, amountPF, phicPF, excessPF;
    ui::TallyGrid grid;
    workspace::ChargeList charges{&lvwCharges, &amount, &phic, &excess};
    workspace::PaymentList paymentList{&lvwPayments, &payments};
    workspace::ProfFeeList fees{&grid, &amountPF, &phicPF, &excessPF};
};

TEST_F(SummaryLists, ChargesPerDepartmentWithCreditsAndPhicShares) {
    charge("LB", 1000);
    charge("LB", -250.5);
    charge("XR", 780);
    charge("MD", 5000, "D1", "P");
    testkit::addPayment(db);
    db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
               "VALUES ('100001', 'LB', 200)");
    workspace::LoadChargeSummary(charges, QStringLiteral(" 100001 "));
    // Worked: LB nets 1000 - 250.50 = 749.50, less its 200 share, leaving 549.50. The MD fee and
    // the payment stay off the list, and the padded admission number still matches.
    EXPECT_EQ(rowTexts(lvwCharges),
              (QStringList{"LABORATORY|749.50|200.00|549.50", "X-RAY|780.00|0.00|780.00"}));
    EXPECT_TRUE(lvwCharges.isEnabled());
    // The totals add the rows: 749.50 + 780 = 1,529.50, and less the 200 share that gives
    // 1,329.50.
    EXPECT_EQ(amount.text(), QStringLiteral("1,529.50"));
    EXPECT_EQ(phic.text(), QStringLiteral("200.00"));
    EXPECT_EQ(excess.text(), QStringLiteral("1,329.50"));
}

TEST_F(SummaryLists, NoChargesEmptiesAndDisablesTheList) {
    workspace::LoadChargeSummary(charges, QStringLiteral("100001"));
    EXPECT_EQ(lvwCharges.topLevelItemCount(), 0);
    EXPECT_FALSE(lvwCharges.isEnabled());
    // The column widths are set even when no row is loaded.
    EXPECT_EQ(lvwCharges.columnWidth(0), 2900 / 15);
    EXPECT_EQ(amount.text(), QStringLiteral("0.00"));
}

TEST_F(SummaryLists, PaymentsShowTheReceiptAmountAndDateAsText) {
    testkit::PaymentSpec payment;
    payment.orNumber = QStringLiteral("OR-1");
    payment.amount = base::Money::fromDouble(1500);
    payment.transDate = QStringLiteral("2026-12-01 14:30:00");
    testkit::addPayment(db, payment);
    workspace::LoadPaymentList(paymentList, QStringLiteral("100001"));
    // The date is shown as month/day/year with a 12-hour time.
    EXPECT_EQ(rowTexts(lvwPayments), QStringList{"OR-1|1,500.00|12/1/2026 2:30:00 PM"});
    EXPECT_EQ(payments.text(), QStringLiteral("1,500.00"));
}

// The database's failure ends the whole reload, whose guard tells it once; the list shows no
// box of its own and keeps its totals.
TEST_F(SummaryLists, AFailingLoadEndsTheReloadAndKeepsTheTotals) {
    ui::ScriptedResponder responder;
    amount.setText(QStringLiteral("9.00"));
    db.execute("DROP TABLE Medicare.tbMedicareCharges");
    // Dropping the shares table makes the loader's query fail.
    EXPECT_THROW(workspace::LoadChargeSummary(charges, QStringLiteral("100001")), db::DbError);
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(amount.text(), QStringLiteral("9.00"));
}

TEST_F(SummaryLists, FeesFromRowOneAndAShorterReloadBlanksTheRest) {
    charge("MD", 1000, "D1", "P");
    charge("MD", 2000, "D2", "P");
    charge("MD", 3000, "D3", "P");
    workspace::LoadProfFees(fees, QStringLiteral("100001"));
    // Doctors fill rows 1-3 in posting order: column 1 holds the DR. name, column 2 the amount and
    // column 5 the code. Row 0 keeps its headers as the grid defines them, and column 0 numbers
    // the rows.
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("DR. ANA REYES"));
    EXPECT_EQ(grid.text(2, 5), QStringLiteral("D2"));
    EXPECT_EQ(grid.text(3, 2), QStringLiteral("3,000.00"));
    EXPECT_EQ(amountPF.text(), QStringLiteral("6,000.00"));
    EXPECT_EQ(grid.text(0, 1), QStringLiteral("Desciption"));
    EXPECT_EQ(grid.text(4, 0), QStringLiteral("4"));

    db.execute("DELETE FROM Billing..tbBillDailyBill WHERE ItemID <> 'D1'");
    workspace::LoadProfFees(fees, QStringLiteral("100001"));
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("DR. ANA REYES"));
    // After the reload with one doctor, rows 2 and 3 are blanked in columns 1 to 5 rather than
    // left over from the earlier load.
    for (int col = 1; col <= 5; ++col) {
        EXPECT_EQ(grid.text(2, col), QString());
        EXPECT_EQ(grid.text(3, col), QString());
    }
    EXPECT_EQ(amountPF.text(), QStringLiteral("1,000.00"));
}

TEST_F(SummaryLists, NoFeesLeaveRowOneBlankAndZeroTotals) {
    workspace::LoadProfFees(fees, QStringLiteral("100001"));
    // With no fee, row 1 is blanked too, and both totals read 0.00.
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(grid.text(1, col), QString());
    EXPECT_EQ(amountPF.text(), QStringLiteral("0.00"));
    EXPECT_EQ(excessPF.text(), QStringLiteral("0.00"));
}

} // namespace
