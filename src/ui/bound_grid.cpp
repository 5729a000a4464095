/*
 * Fills a TallyGrid from a Recordset, with an optional heading row of field names followed by one
 * row per record. Each field is shown through shownText and shifted right by the fixed-column
 * count. Format strings set headings and alignment. cellGeometry and cellsMoved let boxes laid
 * over cells follow scrolling and resizing.
 */
#include "ui/bound_grid.h"

#include "db/recordset.h"
#include "ui/cell_values.h"

#include <QFontMetrics>

namespace ui {

BoundGrid::BoundGrid(QWidget* parent) : TallyGrid(parent) {
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setRows(1);
}

// Walks the records from the first, one per row. For example, 3 fields, one fixed column, one
// fixed row and 2 records give 4 columns and 3 rows, with the first record in row 1, columns 1 to
// 3.
void BoundGrid::bind(const db::Recordset& rows) {
    const int fields = int(rows.columns().size());
    const int first = m_fixedRows > 0 ? 1 : 0;
    setCols(fields + m_fixedCols);
    setRows(rows.recordCount() + first);
    if (first == 1)
        for (int c = 0; c < fields; ++c)
            setText(0, c + m_fixedCols, rows.columns()[c]);
    db::Recordset cursor = rows;
    cursor.moveFirst();
    for (int r = first; !cursor.eof(); cursor.next(), ++r)
        for (int c = 0; c < fields; ++c)
            setText(r, c + m_fixedCols, shownText(cursor.field(c)));
    if (first == 0) {
        // Without a heading row the first record is an ordinary row.
        for (int c = 0; c < columnCount(); ++c)
            if (auto* cell = item(0, c)) {
                QFont font = cell->font();
                font.setBold(false);
                cell->setFont(font);
            }
    }
}

void BoundGrid::unbind() {
    setRows(1);
}

// The column count can only grow here. One leading marker is stripped: "<Name|>Amount" gives
// "Name" aligned left and "Amount" aligned right. A heading without a marker is aligned left and
// kept whole.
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

void BoundGrid::setFixedCols(int count) {
    m_fixedCols = qMax(0, count);
}

void BoundGrid::setFixedRows(int count) {
    m_fixedRows = qMax(0, count);
}

void BoundGrid::applyFormatString(const QString& format) {
    setFormatString(format);
    const QStringList columns = format.split(QLatin1Char('|'));
    for (int c = 0; c < columns.size(); ++c) {
        setColumnHidden(c, false);
        // Each column is sized from the heading text written in row 0.
        setColumnWidth(c, headingWidth(text(0, c)));
    }
}

int BoundGrid::headingWidth(const QString& heading) const {
    QFont bold = font();
    bold.setBold(true);
    // The 8 extra pixels are room around the bold heading text.
    return QFontMetrics(bold).horizontalAdvance(heading) + 8;
}

QRect BoundGrid::cellGeometry(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    const QRect cell = visualRect(model()->index(row, column));
    // Without a parent, the viewport's offset inside the grid is added instead of mapping to the
    // parent.
    if (!parentWidget())
        return cell.translated(viewport()->pos());
    return QRect(viewport()->mapTo(parentWidget(), cell.topLeft()), cell.size());
}

void BoundGrid::resizeEvent(QResizeEvent* event) {
    TallyGrid::resizeEvent(event);
    // Emitted after the base handling, so cellGeometry already reports the new positions.
    emit cellsMoved();
}

void BoundGrid::scrollContentsBy(int dx, int dy) {
    TallyGrid::scrollContentsBy(dx, dy);
    emit cellsMoved();
}

} // namespace ui
