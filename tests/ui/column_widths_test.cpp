/*
 * Checks that ui::widenToValues widens a visible column too narrow for its longest value in both a
 * tree list and a table. A column already wider keeps its width, and a table's hidden column stays
 * hidden. A list column set to width 0 ends at the header's minimum section size, and the heading
 * text is left alone.
 */
#include "ui/column_widths.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("OR-1000000123456789");

TEST(ColumnWidths, AListShowsWholeValuesAndKeepsItsWiderAndHiddenColumns) {
    QTreeWidget list;
    list.setHeaderLabels({"OR #", "Code", "Amount", "Date"});
    list.setColumnWidth(0, 30);
    list.setColumnWidth(1, 0);
    list.setColumnWidth(2, 300);
    new QTreeWidgetItem(&list, {kLong, kLong, "5,000.00", "12/10/2026"});
    ui::widenToValues(list);
    EXPECT_GE(list.columnWidth(0), list.fontMetrics().horizontalAdvance(kLong));
    // Width 0 does not open the column to its value: it settles at the header's minimum.
    EXPECT_EQ(list.columnWidth(1), list.header()->minimumSectionSize());
    EXPECT_EQ(list.columnWidth(2), 300);
    EXPECT_EQ(list.headerItem()->text(0), "OR #");
}

TEST(ColumnWidths, AGridShowsWholeValues) {
    QTableWidget grid(1, 2);
    grid.setColumnWidth(0, grid.horizontalHeader()->minimumSectionSize() + 5);
    grid.setColumnWidth(1, 20);
    grid.setColumnHidden(1, true);
    grid.setItem(0, 0, new QTableWidgetItem(kLong));
    ui::widenToValues(grid);
    EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance(kLong));
    EXPECT_TRUE(grid.isColumnHidden(1));
}

} // namespace
