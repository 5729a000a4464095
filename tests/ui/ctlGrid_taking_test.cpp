#include "ui/ctlGrid.h"

#include "base/typed_amount.h"
#include "ui/scripted_responder.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ui::ctlGrid;

// A share column (3) that takes amounts no larger than the line's amount (2).
class ShareGrid : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setCols(4);
        grid.setRows(3);
        for (int c = 1; c < 4; ++c)
            grid.SetColumnLock(c, c != 3);
        grid.SetText(0, 2, "Amount");
        grid.SetText(0, 3, "HMO/Comp");
        grid.SetColumnFilter(3, ctlGrid::SignedNumber);
        grid.SetColumnCeiling(3, 2);
        grid.SetText(1, 2, "4,000.00");
        grid.SetText(1, 3, "0.00");
        grid.SetText(2, 2, "2,500.00");
        grid.SetText(2, 3, "0.00");
        grid.resize(400, 200);
        // The first Enter after creation is refused; spend it.
        openAt(1, 3);
        QTest::keyClick(grid.entry(), Qt::Key_Return);
        responder.clear();
    }

    void openAt(int row, int col) {
        grid.setRow(row);
        grid.setCol(col);
        grid.ShowEntry();
    }

    ui::ScriptedResponder responder;
    ctlGrid grid;
};

// What the clerk leaves typed in the open cell is what a save stores: taken through the same
// check as Enter, or refused with the cell's message and kept in the editor.
TEST_F(ShareGrid, ASaveTakesTheOpenCellOrStopsWithItsRefusal) {
    const struct {
        const char* typed;
        bool taken;
        const char* cell;
        const char* told;
    } cases[] = {
        {"700", true, "700.00", nullptr},
        {"1,500.5", true, "1,500.50", nullptr},
        {"4000", true, "4,000.00", nullptr},
        {"1,00", false, "0.00", "Please check the amount entered!"},
        {"1,0000", false, "0.00", "Please check the amount entered!"},
        {"10000", false, "0.00", "HMO/Comp cannot be more than the line's Amount of 4,000.00."},
        {"4000.01", false, "0.00", "HMO/Comp cannot be more than the line's Amount of 4,000.00."},
    };
    for (const auto& c : cases) {
        grid.SetText(1, 3, "0.00");
        responder.clear();
        openAt(1, 3);
        QTest::keyClicks(grid.entry(), c.typed);
        EXPECT_EQ(grid.takeOpenCell(), c.taken) << c.typed;
        EXPECT_EQ(grid.GetText(1, 3), c.cell) << c.typed;
        EXPECT_EQ(grid.isEditorVisible(), !c.taken) << c.typed;
        if (c.told) {
            ASSERT_EQ(responder.texts().size(), 1) << c.typed;
            EXPECT_EQ(responder.texts().first(), c.told) << c.typed;
            EXPECT_EQ(grid.TextEntry(), c.typed) << "the editor keeps what was typed";
            EXPECT_EQ(grid.entry()->selectedText(), c.typed) << "selected, to be typed over";
        } else {
            EXPECT_TRUE(responder.texts().isEmpty()) << c.typed;
        }
    }
    // Nothing open: nothing to take.
    QTest::keyClick(grid.entry(), Qt::Key_Escape);
    EXPECT_TRUE(grid.takeOpenCell());
}

// The ceiling is the line's own: a share as large as its line is taken on one row and refused
// on the smaller one.
TEST_F(ShareGrid, EnterRefusesAShareLargerThanItsLine) {
    openAt(2, 3);
    QTest::keyClicks(grid.entry(), "3000");
    QTest::keyClick(grid.entry(), Qt::Key_Return);
    EXPECT_EQ(grid.GetText(2, 3), "0.00");
    EXPECT_EQ(grid.TextEntry(), "3000");
    openAt(1, 3);
    QTest::keyClicks(grid.entry(), "3000");
    QTest::keyClick(grid.entry(), Qt::Key_Return);
    EXPECT_EQ(grid.GetText(1, 3), "3,000.00");
}

// A key typed over the selected text replaces it: the point of a selected "0.00" does not keep
// a new point out, and every amount key, the comma too, reaches the editor.
TEST_F(ShareGrid, KeysTypedOverASelectedAmountMakeTheAmountTyped) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{".5", "0.50"}, {"1,250.75", "1,250.75"}, {"-.25", "-0.25"}};
    for (const auto& c : cases) {
        grid.SetText(1, 3, "0.00");
        openAt(1, 3);
        grid.entry()->selectAll();
        QTest::keyClicks(grid.entry(), c.typed);
        EXPECT_EQ(grid.TextEntry(), c.typed);
        QTest::keyClick(grid.entry(), Qt::Key_Return);
        EXPECT_EQ(grid.GetText(1, 3), c.written) << c.typed;
    }
}

TEST(CtlGridKeyFilters, NumberColumnsKeepTheCommaAndTabIsNoCharacter) {
    const struct {
        int filter;
        QChar typed;
        std::optional<QChar> kept;
    } cases[] = {
        {ctlGrid::SignedNumber, ',', ','},   {ctlGrid::UnsignedNumber, ',', ','},
        {ctlGrid::UnsignedNumber, '+', '+'}, {ctlGrid::UnsignedNumber, '-', std::nullopt},
        {ctlGrid::SignedNumber, 'e', std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ctlGrid::filterKey(c.filter, c.typed, QString()), c.kept)
            << c.filter << " " << QString(c.typed).toStdString();

    ctlGrid grid;
    grid.setCols(3);
    grid.setRows(2);
    grid.setRow(1);
    grid.setCol(2);
    grid.ShowEntry();
    QTest::keyClicks(grid.entry(), "12");
    QTest::keyClick(grid.entry(), Qt::Key_Tab);
    QTest::keyClick(grid.entry(), Qt::Key_Backtab);
    EXPECT_EQ(grid.TextEntry(), "12");
}

} // namespace
