#include "ui/tally_grid.h"

#include "base/numbers.h"
#include "ui/twips.h"

#include <QHeaderView>

namespace ui {

TallyGrid::TallyGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void TallyGrid::setCols(int count) {
    setColumnCount(count);
    m_columns.resize(count);
}

void TallyGrid::setRows(int count) {
    setRowCount(count);
}

void TallyGrid::initialize() {
    clearContents();
    m_row = 1;
}

void TallyGrid::setColWidth(int column, int twips) {
    setColumnHidden(column, twips == 0);
    if (twips > 0)
        setColumnWidth(column, twips / kTwipsPerPixel);
}

void TallyGrid::setText(int row, int column, const QString& text) {
    QString shown = text;
    const int decimals = settings(column).decimals;
    if (row > 0 && decimals >= 0) {
        if (const auto value = base::parseNumber(text)) {
            const QString pattern =
                decimals == 0 ? QStringLiteral("#,##0")
                              : QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0'));
            shown = base::formatNumber(*value, pattern);
        }
    }
    auto* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(shown);
    styleCell(row, column);
}

QString TallyGrid::text(int row, int column) const {
    const auto* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void TallyGrid::addItem(const QString& text) {
    if (m_row < rowCount())
        return;
    setRowCount(m_row + 1);
    setText(m_row, 0, text);
}

void TallyGrid::setColumnTallied(int column, bool tallied) {
    m_columns[column].tallied = tallied;
    restyleColumn(column);
}

void TallyGrid::setColumnAlignment(int column, Alignment alignment) {
    m_columns[column].alignment = alignment;
    restyleColumn(column);
}

void TallyGrid::setColumnDecimals(int column, int decimals) {
    m_columns[column].decimals = decimals;
}

TallyGrid::ColumnSettings TallyGrid::settings(int column) const {
    return column < m_columns.size() ? m_columns[column] : ColumnSettings{};
}

void TallyGrid::restyleColumn(int column) {
    for (int r = 0; r < rowCount(); ++r) {
        if (item(r, column))
            styleCell(r, column);
    }
}

void TallyGrid::styleCell(int row, int column) {
    auto* cell = item(row, column);
    QFont font = cell->font();
    font.setBold(row == 0 || settings(column).tallied);
    cell->setFont(font);
    if (row == 0)
        return;
    switch (settings(column).alignment) {
    case Centre:
        cell->setTextAlignment(Qt::AlignCenter);
        break;
    case Right:
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Left:
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
}

} // namespace ui
