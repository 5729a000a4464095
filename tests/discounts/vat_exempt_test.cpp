/*
 * Checks the VAT-exempt window, which lists an admission's pharmacy charges, totals them and shows
 * the VAT contained in that total. The fixture's open() sets IDNum and PatientName before showing
 * the window, the base fixture's charge() adds bill lines beforehand, and cmdRevoke saves the
 * exempt amount into tbBillVatExempt. saved() reads one column of that row back, and the scripted
 * responder records prompts so titles and texts can be checked without a dialog.
 */
#include "discount_bill.h"
#include "discounts/frmVatExempt.h"
#include "ui/ctlGrid.h"
#include "ui/scripted_responder.h"

#include <QLineEdit>
#include <QPushButton>

using discounts::frmVatExempt;

namespace {

class VatExemptWindow : public DiscountBill {
protected:
    std::unique_ptr<frmVatExempt> open(const QString& idNum = QStringLiteral("100001")) {
        auto window = std::make_unique<frmVatExempt>();
        window->setProperty("IDNum", idNum);
        window->setProperty("PatientName", "DELA CRUZ, JUAN S");
        window->show();
        return window;
    }

    // Reads back the column named by column from the row saved for admission 100001.
    QVariant saved(const char* column) {
        return db.scalar(QStringLiteral("SELECT %1 FROM Billing..tbBillVatExempt WHERE IDNum = "
                                        "'100001'")
                             .arg(QLatin1String(column)));
    }

    ui::ScriptedResponder responder;
};

// Five pharmacy lines of 224.00 contain 120.00 of VAT; the save sends the amount shown.
TEST_F(VatExemptWindow, FiveLinesOf224ContainVatOf120) {
    // 5 × 224.00 = 1,120.00; the VAT inside it is 1,120.00 − 1,120.00 / 1.12 = 120.00, the same
    // rule the 132.28 example below follows.
    for (int i = 0; i < 5; ++i)
        charge("PH", "AMLO", 224);
    charge("LB", "CBC", 300); // not pharmacy
    auto window = open();
    EXPECT_EQ(window->txtIDNum->text(), "100001");
    EXPECT_EQ(window->txtPatientName->text(), "DELA CRUZ, JUAN S");
    // The header row plus five pharmacy lines; the laboratory line is left out of both the grid
    // and the total.
    EXPECT_EQ(window->grdCharges->Rows(), 6);
    EXPECT_EQ(window->grdCharges->GetText(0, 6), "Amount");
    EXPECT_EQ(window->grdCharges->GetText(0, 0), "");
    EXPECT_EQ(window->grdCharges->GetText(5, 6), "224.00");
    EXPECT_EQ(window->grdCharges->GetText(1, 3), "AMLO");
    EXPECT_EQ(window->txtTotalCharges->text(), "1,120.00");
    EXPECT_EQ(window->txtVatExempt->text(), "120.00");
    // Each of the seven grid columns is locked, so no line can be edited.
    for (int c = 0; c < 7; ++c)
        EXPECT_TRUE(window->grdCharges->isColumnLocked(c)) << c;
    window->cmdRevoke->click();
    EXPECT_EQ(responder.prompts().last().title, "MESSAGE");
    EXPECT_EQ(responder.texts().last(), "Vat-Exempt has been successfully saved!");
    EXPECT_EQ(saved("Amount").toDouble(), 120.0);
    EXPECT_EQ(saved("EmployeeCode").toString(), app::gEmployeeCode);
    // A successful save closes the window as Accepted.
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// Amounts are rounded to two places in the grid before they count; a second save replaces
// the first.
TEST_F(VatExemptWindow, ShownAmountsCountAndASecondSaveReplaces) {
    charge("PH", "AMLO", 1234.567);
    auto first = open();
    EXPECT_EQ(first->grdCharges->GetText(1, 6), "1234.57");
    EXPECT_EQ(first->txtTotalCharges->text(), "1,234.57");
    EXPECT_EQ(first->txtVatExempt->text(), "132.28"); // 1234.57 - 1102.2946
    first->cmdRevoke->click();
    // The negative line cancels the first charge, leaving 0.05 of pharmacy charges; 0.05 − 0.05 /
    // 1.12 ≈ 0.0054, which rounds to .01 and is shown with no leading zero.
    charge("PH", "AMLO", -1234.567);
    charge("PH", "PARA", 0.05);
    // The padded number still finds the same admission, and its save leaves a single row holding
    // the new amount.
    auto second = open(QStringLiteral(" 100001 "));
    EXPECT_EQ(second->txtTotalCharges->text(), ".05");
    EXPECT_EQ(second->txtVatExempt->text(), ".01");
    second->cmdRevoke->click();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillVatExempt").toInt(), 1);
    EXPECT_EQ(saved("Amount").toDouble(), 0.01);
}

// No pharmacy line: one empty line, no total, nothing exempt; the save sends 0.
TEST_F(VatExemptWindow, NoPharmacyLinesSavesZero) {
    auto window = open();
    // With no pharmacy line the grid has the header and one empty row, and the cursor sits on that
    // row.
    EXPECT_EQ(window->grdCharges->Rows(), 2);
    EXPECT_EQ(window->grdCharges->Row(), 1);
    EXPECT_EQ(window->txtTotalCharges->text(), "");
    EXPECT_EQ(window->txtVatExempt->text(), ".00");
    window->cmdRevoke->click();
    EXPECT_EQ(saved("Amount").toDouble(), 0.0);
}

// A failing save is reported as a failure, not as saved, and the window stays open.
TEST_F(VatExemptWindow, AFailingSaveIsNotReportedAsSaved) {
    charge("PH", "AMLO", 224);
    // Without the table the insert fails.
    db.execute("DROP TABLE Billing..tbBillVatExempt");
    auto window = open();
    window->cmdRevoke->click();
    // Exactly one prompt comes up, and it is not the success message.
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_NE(responder.texts().last(), "Vat-Exempt has been successfully saved!");
    EXPECT_TRUE(window->isVisible());
}

} // namespace
