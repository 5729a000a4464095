/*
 * Drives the split-charges window against demo data. It opens the window on an admission, reprices
 * every line by a chosen rate, marks lines by call, by the space key and by select-all, and then
 * saves. open fetches the window through sharedInstance, sets the admission and shows it, and the
 * fixture deletes the pointer it holds on teardown. Helpers find a line by its item text in column
 * 6 and read a cell's background colour.
 */
#include "accounts/frmSplitCharges.h"
#include "db/connection.h"
#include "maintenance_fixture.h"
#include "ui/bound_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace accounts;

namespace {

class SplitChargesWindow : public DemoAccountsTest {
protected:
    void TearDown() override {
        delete window;
        DemoAccountsTest::TearDown();
    }
    void open(const QString& idNum) {
        window = frmSplitCharges::sharedInstance(nullptr);
        window->setIDNum(idNum);
        window->show();
    }
    int rowOf(const QString& item) {
        // Starts at row 1 because row 0 holds the headers. Returns -1 when no line has the item.
        for (int r = 1; r < window->mshPatientCharges->rows(); ++r)
            if (window->mshPatientCharges->text(r, 6) == item)
                return r;
        return -1;
    }
    // Used to tell a marked line (yellow) from an unmarked one (white).
    QColor colour(int row, int column) {
        return window->mshPatientCharges->item(row, column)->background().color();
    }
    frmSplitCharges* window = nullptr;
};

TEST_F(SplitChargesWindow, RatesRepriceEveryLineAndMarksToggle) {
    open("260001");
    EXPECT_EQ(window->windowTitle(), "User & System Settings");
    // Eight rates are listed and none is selected on opening. Column 11 holds the amount and
    // column 10 the 0/1 selection flag.
    EXPECT_EQ(window->cboRate->count(), 8);
    EXPECT_EQ(window->cboRate->currentIndex(), -1);
    const int xray = rowOf("CHEST PA");
    ASSERT_GT(xray, 0);
    EXPECT_EQ(window->mshPatientCharges->text(xray, 11), "780.00");
    EXPECT_EQ(window->mshPatientCharges->text(xray, 10), "0");
    EXPECT_EQ(window->mshPatientCharges->text(0, 11), "Amount");

    // Choosing a rate reprices the line and highlights it. The lowercase name gives the same
    // 700.00, so the rate name is matched regardless of case.
    window->cboRate_Click("Rate C");
    EXPECT_EQ(window->mshPatientCharges->text(xray, 11), "700.00");
    EXPECT_EQ(colour(xray, 11), QColor(255, 255, 0));
    window->cboRate_Click("rate c");
    EXPECT_EQ(window->mshPatientCharges->text(xray, 11), "700.00");

    // Marking puts the check mark in column 1 and sets the flag to 1. Space on the current row
    // clears the mark and turns the highlight back to white.
    window->toggleLine(xray);
    EXPECT_EQ(window->mshPatientCharges->text(xray, 1), frmSplitCharges::kCheckMark);
    EXPECT_EQ(window->mshPatientCharges->text(xray, 10), "1");
    window->mshPatientCharges->setCurrentCell(xray, 2);
    QTest::keyClick(window->mshPatientCharges, Qt::Key_Space);
    EXPECT_EQ(window->mshPatientCharges->text(xray, 1), "");
    EXPECT_EQ(colour(xray, 11), QColor(255, 255, 255));

    window->chkSelectAll->click();
    for (int r = 1; r < window->mshPatientCharges->rows(); ++r)
        EXPECT_EQ(window->mshPatientCharges->text(r, 10), "1");
    // Saving with every line selected must keep the grid's row count.
    const int before = window->mshPatientCharges->rows();
    window->cmdSave->click();
    EXPECT_EQ(window->mshPatientCharges->rows(), before);
}

TEST_F(SplitChargesWindow, AnotherAdmissionReloadsAndNoLinesLeaveAnEmptyGrid) {
    open("260001");
    ASSERT_GT(rowOf("CHEST PA"), 0);
    // An admission with no lines leaves only the header row, and choosing a rate or selecting all
    // must not add rows to it.
    open("999999");
    EXPECT_EQ(window->mshPatientCharges->rows(), 1);
    EXPECT_EQ(window->cboRate->count(), 8);
    window->cboRate_Click("Rate A");
    window->chkSelectAll->click();
    EXPECT_EQ(window->mshPatientCharges->rows(), 1);
}

} // namespace
