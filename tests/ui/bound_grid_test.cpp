#include "db/recordset.h"
#include "ui/bound_grid.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

db::Recordset twoRates() {
    return db::Recordset({"Type", "Company", "Rate"},
                         {{"CF", "", "20.00"}, {"PW", QVariant(), "10.00"}});
}

// Where the fields land for each fixed-column and fixed-row setting.
TEST(BoundGrid, FixedColumnsAndRowsPlaceTheFields) {
    struct Case {
        int fixedCols, fixedRows;
        int rows, cols;
        int firstRow, firstCol;
    };
    const QList<Case> cases{{1, 1, 3, 4, 1, 1}, {0, 1, 3, 3, 1, 0}, {0, 0, 2, 3, 0, 0}};
    for (const Case& c : cases) {
        ui::BoundGrid grid;
        grid.setFixedCols(c.fixedCols);
        grid.setFixedRows(c.fixedRows);
        grid.bind(twoRates());
        EXPECT_EQ(grid.rows(), c.rows) << c.fixedCols << c.fixedRows;
        EXPECT_EQ(grid.cols(), c.cols) << c.fixedCols << c.fixedRows;
        EXPECT_EQ(grid.text(c.firstRow, c.firstCol), "CF");
        EXPECT_EQ(grid.text(c.firstRow + 1, c.firstCol + 1), ""); // NULL shows empty
        EXPECT_EQ(grid.text(c.firstRow + 1, c.firstCol + 2), "10.00");
        if (c.fixedRows == 1) {
            EXPECT_EQ(grid.text(0, c.firstCol + 2), "Rate"); // headings from the column names
        }
    }
}

// A heading written with blanks makes its column wider; "<" is not part of the heading.
TEST(BoundGrid, FormatStringSizesColumnsFromTheirHeadings) {
    ui::BoundGrid grid;
    grid.setFixedCols(0);
    grid.bind(twoRates());
    grid.applyFormatString(QStringLiteral("Type|<Company                          |>Rate"));
    EXPECT_EQ(grid.text(0, 1), QStringLiteral("Company                          "));
    EXPECT_GT(grid.columnWidth(1), grid.columnWidth(0));
    EXPECT_EQ(grid.columnWidth(1), grid.headingWidth(grid.text(0, 1)));
    EXPECT_FALSE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.item(1, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

// A box laid over a cell covers exactly that cell, in the coordinates of the grid's parent.
TEST(BoundGrid, CellGeometryIsTheCellInTheParent) {
    QWidget window;
    window.resize(600, 400);
    auto* grid = new ui::BoundGrid(&window);
    grid->setGeometry(30, 40, 500, 300);
    grid->bind(twoRates());
    grid->setColWidth(0, 0);
    window.show();
    const QRect cell = grid->visualRect(grid->model()->index(2, 3));
    const QRect placed = grid->cellGeometry(2, 3);
    EXPECT_EQ(placed.size(), cell.size());
    EXPECT_EQ(placed.topLeft(), grid->viewport()->mapTo(&window, cell.topLeft()));
    EXPECT_GE(placed.left(), 30);
    EXPECT_TRUE(grid->cellGeometry(9, 0).isNull());
    int moved = 0;
    QObject::connect(grid, &ui::BoundGrid::cellsMoved, [&] { ++moved; });
    grid->resize(400, 200);
    QApplication::processEvents();
    EXPECT_GT(moved, 0);
}

} // namespace
