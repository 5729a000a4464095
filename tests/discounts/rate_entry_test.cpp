/*
 * Drives the discount rate entry window through Qt's test helpers against the fixture database.
 * The tests check how it lays out stored rate rows, where its floating edit box sits and how keys
 * and clicks move it, and what Save writes back. Each test seeds rows with addRows before calling
 * open, so the window finds them when it is built and shown. The ScriptedResponder records the
 * messages the window raises, so no real dialog blocks the run.
 */
#include "discount_bill.h"
#include "discounts/frmDiscountRateEntry.h"
#include "ui/bound_grid.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using discounts::frmDiscountRateEntry;

namespace {

class RateEntryWindow : public DiscountBill {
protected:
    // Codes are zero-padded to two digits and every row gets rates 5, 10, 15, 20 and 25 in Rate1
    // to Rate5; for example, i = 3 inserts code R03 with description RATE 3.
    void addRows(int count) {
        for (int i = 1; i <= count; ++i)
            db.execute("INSERT INTO Billing..tbDiscountRateEntry (RateCode, Description, Rate1, "
                       "Rate2, Rate3, Rate4, Rate5) VALUES (?, ?, 5, 10, 15, 20, 25)",
                       {QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')),
                        QStringLiteral("RATE %1").arg(i)});
    }
    // Activating the window and processing events lets pending layout and focus work settle first,
    // so the box geometry compared below matches the grid cell.
    void open() {
        window = std::make_unique<frmDiscountRateEntry>();
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    // The window is destroyed before the base fixture cleans up, so it never outlives what the
    // fixture provides.
    void TearDown() override {
        window.reset();
        DiscountBill::TearDown();
    }
    // Reads RateN for one code straight from the table, so the checks see what was saved rather
    // than what the grid shows; rate runs from 1 to 5.
    QVariant stored(const QString& code, int rate) {
        return db.scalar(QStringLiteral("SELECT Rate%1 FROM Billing..tbDiscountRateEntry WHERE "
                                        "RateCode = ?")
                             .arg(rate),
                         {code});
    }
    // Clicks the centre of the cell's visual rectangle on the viewport, so the grid's own click
    // handling runs as it would for a user.
    void clickCell(int row, int column) {
        const QRect cell = window->grdEntry->visualItemRect(window->grdEntry->item(row, column));
        QTest::mouseClick(window->grdEntry->viewport(), Qt::LeftButton, {}, cell.center());
    }
    std::pair<int, int> box() const { return {window->entryRow(), window->entryCol()}; }

    ui::ScriptedResponder responder;
    std::unique_ptr<frmDiscountRateEntry> window;
};

// The rows fill columns 1 to 7 under their column names; the box waits over row 1, column 3.
TEST_F(RateEntryWindow, OpensWithTheBoxOverTheFirstRate) {
    addRows(3);
    open();
    EXPECT_EQ(window->windowTitle(), "");
    EXPECT_EQ(window->lblSTitle->text(), "Discount Rates Entry");
    // Three data rows plus the header give 4 rows; columns 0 to 7 give 8, and column 0 is hidden.
    EXPECT_EQ(window->grdEntry->rows(), 4);
    EXPECT_EQ(window->grdEntry->cols(), 8);
    EXPECT_EQ(window->grdEntry->text(0, 1), "Code");
    EXPECT_EQ(window->grdEntry->text(2, 1), "R02");
    EXPECT_EQ(window->grdEntry->text(2, 7), "25");
    EXPECT_TRUE(window->grdEntry->isColumnHidden(0));
    ASSERT_FALSE(window->txtEntry->isHidden());
    // Column 1 holds the code, column 2 the description and columns 3 to 7 the five rates, so (1,
    // 3) is Rate1 of the first row.
    EXPECT_EQ(box(), std::make_pair(1, 3));
    EXPECT_EQ(window->txtEntry->geometry(), window->grdEntry->cellGeometry(1, 3));
    EXPECT_EQ(window->txtEntry->text(), "5");
    EXPECT_EQ(window->txtEntry->selectedText(), "5");
    EXPECT_EQ(window->txtEntry->focusPolicy(), Qt::ClickFocus);
}

// Typing then Enter writes the cell and walks down, wrapping; arrows wrap within the rates;
// a click on the code or the description leaves the box where it is.
TEST_F(RateEntryWindow, KeysAndClicksMoveTheBox) {
    addRows(3);
    open();
    QTest::keyClicks(window->txtEntry, "7.5");
    QTest::keyClick(window->txtEntry, Qt::Key_Return);
    EXPECT_EQ(window->grdEntry->text(1, 3), "7.5");
    EXPECT_EQ(box(), std::make_pair(2, 3));
    QTest::keyClick(window->txtEntry, Qt::Key_Up);
    QTest::keyClick(window->txtEntry, Qt::Key_Up);
    // From row 2, the first Up goes to row 1 and the second wraps to the last row, 3.
    EXPECT_EQ(box(), std::make_pair(3, 3));
    QTest::keyClick(window->txtEntry, Qt::Key_Left);
    // Left from the first rate column wraps to the last one, 7, and Right from there wraps back to
    // 3.
    EXPECT_EQ(box(), std::make_pair(3, 7));
    QTest::keyClick(window->txtEntry, Qt::Key_Right);
    EXPECT_EQ(box(), std::make_pair(3, 3));
    clickCell(2, 2);
    // Column 2 is the description, so the box stays at (3, 3).
    EXPECT_EQ(box(), std::make_pair(3, 3));
    clickCell(2, 5);
    EXPECT_EQ(box(), std::make_pair(2, 5));
    EXPECT_EQ(window->txtEntry->geometry(), window->grdEntry->cellGeometry(2, 5));
    EXPECT_EQ(window->txtEntry->text(), "15");
}

// Text typed with no key after it is saved; every row is written and the window closes.
TEST_F(RateEntryWindow, SaveWritesTheLastTypingAndCloses) {
    addRows(3);
    open();
    // The text is set with no key press after it, so Save itself must pick up the box's text.
    window->txtEntry->setText("15.25");
    window->cmdSave->click();
    EXPECT_EQ(responder.prompts().last().title, "Message");
    EXPECT_EQ(responder.texts().last(), "Successfully saved.");
    EXPECT_EQ(stored("R01", 1).toDouble(), 15.25);
    EXPECT_EQ(stored("R03", 5).toDouble(), 25.0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// A bad value on row 3 of 10 writes nothing at all and puts the box on that row.
TEST_F(RateEntryWindow, AFailingRowWritesNothing) {
    addRows(10);
    open();
    window->txtEntry->setText("99");
    QTest::keyClick(window->txtEntry, Qt::Key_Return);
    // Row 3, column 4 is Rate2 of R03, set to text that is no number.
    window->grdEntry->setText(3, 4, "ten");
    window->cmdSave->click();
    EXPECT_EQ(responder.texts().last(),
              "Error encountered while saving data. Please check the data entered.");
    // R01's Rate1 is still 5 even though 99 was entered there and row 1 comes before the bad row,
    // so the save is all or nothing.
    EXPECT_EQ(stored("R01", 1).toDouble(), 5.0);
    EXPECT_EQ(box(), std::make_pair(3, 3));
    EXPECT_TRUE(window->isVisible());
    // An emptied cell fails the save just as a non-number does.
    window->grdEntry->setText(3, 4, "");
    window->cmdSave->click();
    EXPECT_EQ(responder.texts().last(),
              "Error encountered while saving data. Please check the data entered.");
}

} // namespace
