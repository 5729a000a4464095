/*
 * Drives a GridEntry shaped by its format string and per-column kinds, lengths and flags, then
 * checks what typing does to cells and which signals it raises. The fixture logs EntryMade,
 * Changed and KeyPressed into events, in order. Across the tests, a kind-1 column hands its text
 * to the host through EntryMade without writing the cell. A kind-2 column writes the cell itself
 * and raises Changed. A flagged column or row that is not kind 1 opens no editor and reports only
 * the key.
 */
#include "ui/GridEntry.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A grid like the doctors' one: column 0 an entry for the host, column 1 flagged, column 2 a
// typed number.
class EntryGrid : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setCols(3);
        grid.setRows(3);
        // '<' and '>' set a column's alignment and '|' separates the columns. Each part becomes
        // its row-0 heading with its trailing blank, so column 1 reads "Name ".
        grid.setFormatString(QStringLiteral("<Code |<Name |>Amount"));
        grid.SetColumnKind(0, 1);
        grid.SetColumnLength(0, 4);
        grid.SetColumnFlag(0, true);
        grid.SetColumnFlag(1, true);
        grid.SetColumnKind(2, 2);
        grid.SetColumnLength(2, 6);
        // EditText is read when the signal fires, so the log holds the editor's text, not the
        // cell's.
        QObject::connect(&grid, &ui::GridEntry::EntryMade,
                         [this] { events << "entry:" + grid.EditText(); });
        QObject::connect(&grid, &ui::GridEntry::Changed, [this] { events << "changed"; });
        QObject::connect(&grid, &ui::GridEntry::KeyPressed,
                         [this](int& key) { events << QStringLiteral("key:%1").arg(key); });
        grid.show();
    }

    ui::GridEntry grid;
    QStringList events;
};

TEST_F(EntryGrid, HeadingsAlignmentAndTotals) {
    EXPECT_EQ(grid.TextMatrix(0, 1), "Name ");
    EXPECT_EQ(grid.model().columnAlignment(2), Qt::AlignRight);
    grid.setTextMatrix(1, 2, "12.5");
    grid.setTextMatrix(2, 2, "abc");
    grid.setRows(4);
    // Row 3 then holds "12.50": the 12.5 from row 1, plus nothing for "abc", shown with two
    // decimals.
    grid.TotalColumn(2, 3, 2);
    EXPECT_EQ(grid.TextMatrix(3, 2), "12.50");
    // A cell outside the grid reads as an empty string.
    EXPECT_EQ(grid.TextMatrix(9, 9), "");
    grid.setColWidth(1, 1930);
    EXPECT_EQ(grid.ColWidth(1), 1930);
}

TEST_F(EntryGrid, AnEntryIsLeftToTheHostAndEnterDoesNotCommitIt) {
    grid.setRow(1);
    grid.setCol(0);
    // Typing at the view opens the editor; the text is upper-cased and cut at the column length of
    // 4, giving "D001".
    QTest::keyClicks(grid.view(), "d00123");
    EXPECT_EQ(grid.EditText(), "D001") << "upper case, four characters";
    // Return in this column ends nothing: it is only reported as key 13, and the editor stays
    // open.
    QTest::keyClick(grid.editor(), Qt::Key_Return);
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(events.last(), "key:13");
    // Tab raises EntryMade with the editor text and moves on to column 1, but leaves the cell
    // empty.
    QTest::keyClick(grid.editor(), Qt::Key_Tab);
    EXPECT_EQ(events.last(), "entry:D001");
    EXPECT_EQ(grid.TextMatrix(1, 0), "") << "the host writes the cell";
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(EntryGrid, NumbersAreWrittenAndRaiseChanged) {
    grid.setRow(2);
    grid.setCol(2);
    // The letter and the second dot are dropped, leaving "12.509", exactly the column length of 6.
    QTest::keyClicks(grid.view(), "1a2.5.09");
    QTest::keyClick(grid.editor(), Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(2, 2), "12.509");
    EXPECT_EQ(events.last(), "changed");
    events.clear();
    grid.setCol(1);
    // The flagged column raises only KeyPressed; no Changed or EntryMade follows.
    QTest::keyClicks(grid.view(), "x");
    EXPECT_FALSE(grid.isEditing()) << "a flagged column takes nothing";
    EXPECT_EQ(events, QStringList({"key:120"}));
    // The row flag blocks editing even in column 2, which took input above.
    grid.SetRowFlag(1, true);
    grid.setRow(1);
    grid.setCol(2);
    QTest::keyClicks(grid.view(), "5");
    EXPECT_FALSE(grid.isEditing()) << "nor a flagged row";
}

} // namespace
