#pragma once

#include "ui/tally_grid.h"

#include <QStringList>
#include <QTest>

// Double-clicks a row of a search grid: the row becomes current, then the grid reports it.
inline void doubleClickRow(ui::TallyGrid* grid, int row) {
    int column = 1;
    while (grid->isColumnHidden(column))
        ++column;
    grid->setCurrentCell(row, column);
    emit grid->cellDoubleClicked(row, column);
}

// The texts of one column below the heading row.
inline QStringList gridColumn(const ui::TallyGrid* grid, int column) {
    QStringList texts;
    for (int r = 1; r < grid->rows(); ++r)
        texts << grid->text(r, column);
    return texts;
}
