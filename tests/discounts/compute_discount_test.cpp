/*
 * Drives the frmComputeDiscount window by keys and clicks over the DiscountBill admission. SetUp
 * registers a FakeAdmission as the open admission before any window is built, so the window works
 * on admission 100001 and room 101, and the ScriptedResponder answers and records each message
 * box. Tests read the grid's texts and count the rows of Billing..tbBillComputedDiscount, and
 * TearDown destroys the window before the admission is unregistered.
 */
#include "discount_bill.h"
#include "discounts/frmComputeDiscount.h"
#include "discounts/inpatient_admission.h"
#include "ui/bound_grid.h"
#include "ui/scripted_responder.h"
#include "staging.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using discounts::frmComputeDiscount;

namespace {

// Stands in for the open admission with plain fields; the defaults match the fixture's admission
// and the RoomID the save test expects.
class FakeAdmission : public discounts::InPatientAdmission {
public:
    QString idNum() const override { return id; }
    QString room() const override { return roomText; }
    QString id = QStringLiteral("100001");
    QString roomText = QStringLiteral("101");
};

class ComputeDiscountWindow : public DiscountBill {
protected:
    void SetUp() override {
        DiscountBill::SetUp();
        discounts::registerOpenAdmission(&admission);
        // Only CF gets levels, A and B; EM has none, which the level-less test relies on.
        db.execute("INSERT INTO Build_File..tbCoDiscountLevel (DiscountType, LevelCode, "
                   "Description) VALUES ('CF', 'A', 'FULL DISCOUNT'), ('CF', 'B', 'HALF')");
    }
    void TearDown() override {
        // Destroyed before the admission it was opened with is unregistered.
        window.reset();
        discounts::unregisterOpenAdmission(&admission);
        DiscountBill::TearDown();
    }
    // Builds a fresh window each call; the events processed after showing and activating it let
    // queued work run before the test reads it.
    void open() {
        window = std::make_unique<frmComputeDiscount>();
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    // Columns 1 to 4 of row r; on a data row these are code, description, charge and discount, row
    // 0 being the header.
    QStringList line(int r) const {
        QStringList texts;
        for (int c = 1; c < 5; ++c)
            texts << window->grdDetails->text(r, c);
        return texts;
    }
    // Makes the cell current, then clicks its centre on the viewport, where an item view takes its
    // mouse events.
    void clickCell(int row, int column) {
        window->grdDetails->setCurrentCell(row, column);
        const QRect cell =
            window->grdDetails->visualItemRect(window->grdDetails->item(row, column));
        QTest::mouseClick(window->grdDetails->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void enter(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }
    int savedLines() {
        return db.scalar("SELECT COUNT(*) FROM Billing..tbBillComputedDiscount").toInt();
    }

    // Declared before window, so both are destroyed after it.
    FakeAdmission admission;
    ui::ScriptedResponder responder;
    std::unique_ptr<frmComputeDiscount> window;
};

// Without a saved discount the grid shows the admission's charges per code; totals follow.
TEST_F(ComputeDiscountWindow, LoadsTheChargesWhenNothingIsSaved) {
    open();
    EXPECT_EQ(window->windowTitle(), "Discount Computation");
    // A header row and three charge lines; totals 1000 + 500 + 2000 = 3,500.00, and a zero total
    // shows as ".00".
    ASSERT_EQ(window->grdDetails->rows(), 4);
    EXPECT_EQ(window->grdDetails->text(0, 1), "Code");
    EXPECT_EQ(window->grdDetails->text(0, 4), "Discount");
    EXPECT_EQ(line(1), (QStringList{"LB", "LABORATORY", "1000", "0"}));
    EXPECT_EQ(line(3), (QStringList{"XR", "X-RAY", "500", "0"}));
    EXPECT_EQ(window->txtTotalCharges->text(), "3,500.00");
    EXPECT_EQ(window->txtTotalDiscount->text(), ".00");
    EXPECT_FALSE(window->optPercentage->isChecked());
    EXPECT_FALSE(window->optAmount->isChecked());
    EXPECT_TRUE(window->txtEntry->isHidden());
    EXPECT_FALSE(window->txtDiscountType[1]->isEnabled());
}

// The type and level lists fill the code and description boxes from their texts.
TEST_F(ComputeDiscountWindow, PickListsFillTheCodeBoxes) {
    open();
    window->txtDiscountType[0]->setFocus();
    // Enter in the type box opens the list just below it, column 0 hidden and column 1 showing
    // code and ItemName; Enter in the list splits that text into the code and description boxes
    // and moves on to the level box.
    enter(window->txtDiscountType[0]);
    ASSERT_FALSE(window->grdHelpFile->isHidden());
    EXPECT_EQ(window->grdHelpFile->geometry().top(),
              window->txtDiscountType[0]->geometry().bottom() + 1);
    EXPECT_EQ(window->grdHelpFile->text(0, 1), "CF - SENIOR CITIZEN");
    EXPECT_TRUE(window->grdHelpFile->isColumnHidden(0));
    enter(window->grdHelpFile);
    EXPECT_EQ(window->txtDiscountType[0]->text(), "CF");
    EXPECT_EQ(window->txtDiscountType[1]->text(), "SENIOR CITIZEN");
    EXPECT_TRUE(window->grdHelpFile->isHidden());
    EXPECT_TRUE(window->txtDiscountType[2]->hasFocus());

    enter(window->txtDiscountType[2]);
    ASSERT_FALSE(window->grdHelpFile->isHidden());
    // Row 1 of the level list is CF's level B.
    window->grdHelpFile->setCurrentCell(1, 1);
    enter(window->grdHelpFile);
    EXPECT_EQ(window->txtDiscountType[2]->text(), "B");
    EXPECT_EQ(window->txtDiscountType[3]->text(), "HALF");
    EXPECT_TRUE(window->optPercentage->hasFocus());
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(ComputeDiscountWindow, ATypeWithoutLevelsSaysSoAndKeepsTheLevel) {
    open();
    window->txtDiscountType[0]->setText("EM");
    window->txtDiscountType[2]->setText("A");
    window->txtDiscountType[3]->setText("KEPT");
    window->txtDiscountType[2]->setFocus();
    // EM has no level rows: one Information prompt, no list, focus moves on and the typed
    // description is left as it was.
    enter(window->txtDiscountType[2]);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Information");
    EXPECT_EQ(responder.texts()[0], "No Discount Level for the choosen Discount Type.");
    EXPECT_TRUE(window->grdHelpFile->isHidden());
    EXPECT_TRUE(window->optPercentage->hasFocus());
    EXPECT_EQ(window->txtDiscountType[3]->text(), "KEPT");
}

// With no discount type at all the list stays hidden and the focus stays in the box.
TEST_F(ComputeDiscountWindow, AnEmptyTypeListIsNotOffered) {
    // Turns off every LGRP D code, which covers CF, PW and EM, so the type list has no rows.
    db.execute("UPDATE Build_File..tbCoRevenueCode SET billingactive = 'N' WHERE LGRP = 'D'");
    open();
    window->txtDiscountType[0]->setFocus();
    enter(window->txtDiscountType[0]);
    EXPECT_TRUE(window->grdHelpFile->isHidden());
    EXPECT_TRUE(window->txtDiscountType[0]->hasFocus());
    EXPECT_TRUE(responder.prompts().isEmpty());
}

// Enter writes the discount in its format and walks down the column, wrapping to the first
// line; a click elsewhere commits the editor too; every line is stored, a second save
// replacing the first.
TEST_F(ComputeDiscountWindow, TypedDiscountsAreFormattedTotalledAndSaved) {
    open();
    window->txtDiscountType[0]->setText("EM");
    window->txtDiscountType[1]->setText(" EMPLOYEE DISCOUNT ");
    window->optPercentage->setChecked(true);
    clickCell(1, 4);
    ASSERT_FALSE(window->txtEntry->isHidden());
    EXPECT_TRUE(window->txtEntry->hasFocus());
    // Rows are 1 LB, 2 MD, 3 XR: Enter moves down one row and adds the formatted amount to the
    // total.
    window->txtEntry->setText("1234.5");
    enter(window->txtEntry);
    EXPECT_EQ(window->grdDetails->text(1, 4), "1,234.50");
    EXPECT_EQ(window->grdDetails->currentRow(), 2);
    EXPECT_EQ(window->txtTotalDiscount->text(), "1,234.50");
    window->txtEntry->setText("abc");
    enter(window->txtEntry);
    EXPECT_EQ(window->grdDetails->currentRow(), 2); // no amount: refused where it was typed
    EXPECT_FALSE(responder.prompts().isEmpty());
    responder.clear();
    // Row 2 gets 0 and row 3 gets 100, after which Enter wraps to row 1.
    window->txtEntry->setText("0");
    enter(window->txtEntry);
    window->txtEntry->setText("100");
    enter(window->txtEntry);
    EXPECT_EQ(window->grdDetails->currentRow(), 1); // from the last line back to the first
    window->txtEntry->setText("50");
    // Clicking elsewhere commits 50 to row 1 but keeps the stale total 1234.50 + 0 + 100; the next
    // click on a discount cell recomputes 50 + 0 + 100 = 150.
    clickCell(2, 2);
    EXPECT_TRUE(window->txtEntry->isHidden());
    EXPECT_EQ(window->grdDetails->text(1, 4), "50.00");
    EXPECT_EQ(window->txtTotalDiscount->text(), "1,334.50"); // not recomputed by that click
    clickCell(3, 4);
    EXPECT_EQ(window->txtTotalDiscount->text(), "150.00");

    // Save writes one row per line, with the description trimmed, IsPercentage from optPercentage
    // and RoomID from the admission, and leaves the window open.
    window->cmdSave->click();
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(savedLines(), 3);
    const auto stored = [&](const char* code, const char* column) {
        return db.scalar(QStringLiteral("SELECT %1 FROM Billing..tbBillComputedDiscount WHERE "
                                        "LineCode = ?")
                             .arg(QLatin1String(column)),
                         {code});
    };
    EXPECT_EQ(stored("LB", "Discount").toDouble(), 50.0);
    EXPECT_EQ(stored("MD", "Discount").toDouble(), 0.0);
    EXPECT_EQ(stored("LB", "Amount").toDouble(), 1000.0);
    EXPECT_EQ(stored("LB", "DiscountType").toString(), "EM");
    EXPECT_EQ(stored("LB", "TypeDescription").toString(), "EMPLOYEE DISCOUNT");
    EXPECT_EQ(stored("LB", "IsPercentage").toString(), "True");
    EXPECT_EQ(stored("LB", "RoomID").toString(), "101");
    EXPECT_EQ(stored("LB", "Status").toString(), "1");
    EXPECT_TRUE(window->isVisible());

    // A second save still leaves three rows, so it replaces the first rather than adding to it.
    window->cmdSave->click();
    EXPECT_EQ(savedLines(), 3);
    window.reset();
    open(); // a saved discount is shown instead of the charges
    EXPECT_EQ(line(1), (QStringList{"LB", "LABORATORY", "1000", "50"}));
    EXPECT_EQ(window->txtTotalDiscount->text(), "150.00");
}

TEST_F(ComputeDiscountWindow, AZeroTotalIsRefused) {
    open();
    // Nothing typed leaves a 0 total, which Save refuses with one prompt.
    window->cmdSave->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Message");
    EXPECT_EQ(responder.texts()[0], "Cannot save zero(0) discount.");
    EXPECT_EQ(savedLines(), 0);
}

// A line the server refuses leaves no line saved.
TEST_F(ComputeDiscountWindow, AFailingLineSavesNothing) {
    // A trigger refuses only the XR line's insert; since no row is left afterwards, the LB line's
    // 10 is not kept either.
    testkit::refuseWrites(db, "trRefuseXR", "Billing..tbBillComputedDiscount", "INSERT",
                          "refused", "NEW.LineCode = 'XR'");
    open();
    clickCell(1, 4);
    window->txtEntry->setText("10");
    enter(window->txtEntry);
    window->cmdSave->click();
    EXPECT_EQ(responder.prompts().size(), 1); // the error
    EXPECT_EQ(savedLines(), 0);
}

} // namespace
