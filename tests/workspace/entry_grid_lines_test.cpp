/*
 * Tests ChargeEntryGrid against a stub host for account 1001. The tests cover code uniqueness
 * across rows, filling package items from the current row up to the 40-item limit, the gross total
 * reported to the host and its reset when lines are cleared, and header widths in both the default
 * and the visit layouts. The responder collects any message the grid shows.
 */
#include "db/recordset.h"
#include "stub_grid_host.h"
#include "ui/scripted_responder.h"
#include "workspace/charge_entry_grid.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace workspace;

namespace {

class EntryGridLines : public ::testing::Test {
protected:
    testkit::StubGridHost host{QStringLiteral("1001")};
    // host is declared first, so it exists before the grid that is given it and outlives it.
    ChargeEntryGrid grid{host, {}};
    ui::ScriptedResponder responder;
};

TEST_F(EntryGridLines, ACodeIsUniqueWhenNoOtherLineHasItExactly) {
    grid.setCell(1, colDeptCode, QStringLiteral("LB"));
    grid.setCell(2, colDeptCode, QStringLiteral("XR"));
    grid.setCell(3, colDeptCode, QStringLiteral("LB"));
    struct Case {
        int row;
        const char* code;
        bool unique;
    };
    // Uniqueness compares against every other row, exactly and case-sensitively. Row 3's LB
    // matches row 1, row 1 typed XR matches row 2, row 2's XR meets only itself, and "lb" matches
    // nothing.
    for (const Case& c :
         {Case{3, "LB", false}, Case{1, "XR", false}, Case{2, "XR", true}, Case{1, "lb", true}})
        EXPECT_EQ(grid.IsCodeUnique(c.row, QString::fromLatin1(c.code)), c.unique)
            << c.row << c.code;
    // Checking uniqueness leaves the table's updates switched on.
    EXPECT_TRUE(grid.grdRevenueEntry->updatesEnabled());
}

TEST_F(EntryGridLines, PackageItemsFillTheLinesFromTheCurrentOneWithinTheLimit) {
    const QStringList columns{"RevenueID", "ItemID", "Description", "Price", "Quantity", "DrCr"};
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back({"LB", QStringLiteral("I%1").arg(i), "ITEM", 100.5, 2, "D"});
    db::Recordset items(columns, rows);
    // Filling starts at the current row, 2, so row 1 stays empty.
    grid.setCurrentCell(2, colDeptCode);
    grid.LoadPackageItems(items);
    EXPECT_EQ(grid.cell(1, colItemCode), QString());
    EXPECT_EQ(grid.cell(2, colDeptCode), QStringLiteral("LB"));
    EXPECT_EQ(grid.cell(2, colItemCode), QStringLiteral("I0"));
    EXPECT_EQ(grid.cell(2, colDescription), QStringLiteral("ITEM"));
    // The price 100.5 is shown as "100.50", and DrCr lands in the kind column.
    EXPECT_EQ(grid.cell(2, colPrice), QStringLiteral("100.50"));
    EXPECT_EQ(grid.cell(2, colQuantity), QStringLiteral("2"));
    EXPECT_EQ(grid.cell(2, colKind), QStringLiteral("D"));
    // The last row holds I37, so only 38 of the 40 items fit from row 2 on; the rest are dropped
    // with the limit message.
    EXPECT_EQ(grid.cell(grid.lastRow(), colItemCode), QStringLiteral("I37"));
    EXPECT_EQ(responder.texts(),
              QStringList{QStringLiteral("Data entry is limited to 40 items only.")});
}

// Saved or dropped, lines leave the grid with their total: an empty grid shows a gross of none.
TEST_F(EntryGridLines, TheGrossFollowsTheLinesWhenTheyAreCleared) {
    grid.setCell(1, colDeptCode, QStringLiteral("LB"));
    grid.setCell(1, colAmount, QStringLiteral("3,700.00"));
    // ComputeGrossTotal pushes the formatted sum to host.gross.
    grid.ComputeGrossTotal();
    EXPECT_EQ(host.gross, QStringLiteral("3,700.00"));
    // clearLines also updates the gross, which falls back to "0.00".
    grid.clearLines();
    EXPECT_EQ(host.gross, QStringLiteral("0.00"));
}

// Both grids, the admissions' and the visits', show every header caption whole on one line;
// a column whose caption fits keeps its designed width.
TEST_F(EntryGridLines, TheHeaderShowsEveryCaptionWhole) {
    ChargeEntryGrid visit{host, visitEntryGrid()};
    for (const ChargeEntryGrid* g : {&grid, &visit}) {
        const QTableWidget& table = *g->grdRevenueEntry;
        // Each caption needs its text width plus the focus-frame margin (plus one) on both sides,
        // and must still be at least one pixel narrower than the column.
        const int margin =
            table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
        for (int c = 0; c < table.columnCount(); ++c) {
            // Captions live in row 0's items, not in the QHeaderView. Hidden columns, missing
            // items and empty captions are skipped.
            const QTableWidgetItem* header = table.item(0, c);
            if (table.isColumnHidden(c) || !header || header->text().isEmpty())
                continue;
            const int text = QFontMetrics(header->font()).horizontalAdvance(header->text());
            EXPECT_LE(text + 2 * margin, table.columnWidth(c) - 1)
                << header->text().toStdString() << " in " << table.columnCount() << " columns";
        }
        // The description column keeps its designed width, 4000 / 15 = 266 pixels by integer
        // division.
        EXPECT_EQ(table.columnWidth(colDescription), 4000 / 15);
    }
}

} // namespace
