#pragma once

#include "ui/tally_grid.h"

#include <QRect>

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

    // The columns before the bound fields (1 unless set): field k goes to column k + count.
    void setFixedCols(int count);
    int fixedCols() const { return m_fixedCols; }
    // 1 unless set; 0 binds without the heading row, the first record in row 0.
    void setFixedRows(int count);
    int fixedRows() const { return m_fixedRows; }
    // setFormatString, and each column as wide as its heading written out, blanks included.
    void applyFormatString(const QString& format);
    // The pixel width a heading's text asks for.
    int headingWidth(const QString& heading) const;
    // The cell's rectangle in the coordinates of the grid's parent: where a box laid over the
    // cell goes. Empty for a cell out of range.
    QRect cellGeometry(int row, int column) const;

signals:
    // The cells moved on screen (scrolled, resized): boxes laid over them are placed again.
    void cellsMoved();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int m_fixedCols = 1;
    int m_fixedRows = 1;
};

} // namespace ui
