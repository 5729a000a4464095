#pragma once

#include "ui/tally_grid.h"

namespace db {
class Recordset;
}

namespace ui {

// A tally grid bound to a result: row 0 the headers, then one row per record with field k in
// column k + 1 (column 0 is the fixed column). The rows stay when the result goes.
class BoundGrid : public TallyGrid {
    Q_OBJECT
public:
    explicit BoundGrid(QWidget* parent = nullptr);

    void bind(const db::Recordset& rows);
    // Empties the grid but for its header row.
    void unbind();
    // "<Name|>Amount|^Flag": a header per column, "<" left, ">" right, "^" centre.
    void setFormatString(const QString& format);
    // Selects the cells from (row, fromColumn) to (row, toColumn) and makes `row` current.
    void selectCells(int row, int fromColumn, int toColumn);
};

} // namespace ui
