#include "ui/bound_grid.h"

#include "base/convert.h"
#include "db/recordset.h"

namespace ui {

BoundGrid::BoundGrid(QWidget* parent) : TallyGrid(parent) {
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setRows(1);
}

void BoundGrid::bind(const db::Recordset& rows) {
    const int fields = int(rows.columns().size());
    setCols(fields + 1);
    setRows(rows.recordCount() + 1);
    for (int c = 0; c < fields; ++c)
        setText(0, c + 1, rows.columns()[c]);
    db::Recordset cursor = rows;
    cursor.moveFirst();
    for (int r = 1; !cursor.eof(); cursor.next(), ++r)
        for (int c = 0; c < fields; ++c)
            setText(r, c + 1, base::toText(cursor.field(c)));
}

void BoundGrid::unbind() {
    setRows(1);
}

void BoundGrid::setFormatString(const QString& format) {
    const QStringList columns = format.split(QLatin1Char('|'));
    if (cols() < columns.size())
        setCols(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        QString heading = columns[c];
        Alignment alignment = Left;
        if (heading.startsWith(QLatin1Char('>')))
            alignment = Right;
        else if (heading.startsWith(QLatin1Char('^')))
            alignment = Centre;
        if (heading.startsWith(QLatin1Char('<')) || alignment != Left)
            heading.remove(0, 1);
        setText(0, c, heading);
        setColumnAlignment(c, alignment);
    }
}

void BoundGrid::selectCells(int row, int fromColumn, int toColumn) {
    setRow(row);
    clearSelection();
    setCurrentCell(row, fromColumn);
    setRangeSelected(QTableWidgetSelectionRange(row, fromColumn, row, toColumn), true);
}

} // namespace ui
