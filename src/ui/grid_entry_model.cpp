/*
 * Holds an entry grid's cells as one string list per row, each kept at the column count, and
 * serves them to Qt views as a table model. Resizes reset the whole model, while single-cell
 * writes signal that cell only. Row 0 takes headings from a format string that also sets each
 * column's alignment, and heading rows or the title column are drawn bold on grey.
 */
#include "ui/grid_entry_model.h"

#include "base/money.h"
#include "base/numbers.h"
#include "ui/cell_values.h"

#include <QBrush>
#include <QFont>

namespace ui {

GridEntryModel::GridEntryModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridEntryModel::setRows(int rows) {
    rows = std::max(rows, 0);
    beginResetModel();
    // New rows get m_cols empty strings so every row keeps the column count; the resize then drops
    // surplus rows when shrinking.
    while (m_cells.size() < rows)
        m_cells.push_back(QStringList(QVector<QString>(m_cols)));
    m_cells.resize(rows);
    endResetModel();
}

void GridEntryModel::setCols(int cols) {
    cols = std::max(cols, 0);
    beginResetModel();
    m_cols = cols;
    for (QStringList& row : m_cells) {
        while (row.size() < cols)
            row << QString();
        // Padding then cutting leaves each row exactly cols long: a 5-cell row under cols 3 keeps
        // its first 3.
        row = row.mid(0, cols);
    }
    m_alignment.resize(cols);
    endResetModel();
}

QString GridEntryModel::TextMatrix(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= m_cols)
        return {};
    return m_cells[row][col];
}

void GridEntryModel::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= Rows() || col < 0 || col >= m_cols)
        return;
    m_cells[row][col] = text;
    emit dataChanged(index(row, col), index(row, col));
}

void GridEntryModel::setFormatString(const QString& format) {
    const QStringList headings = format.split(QLatin1Char('|'));
    // Headings beyond the column count are ignored; with fewer headings, later columns keep their
    // alignment and text.
    for (int col = 0; col < headings.size() && col < m_cols; ++col) {
        QString heading = headings[col];
        Qt::Alignment alignment = Qt::AlignLeft;
        // "<Name" and ">Amount" lose their marker; a heading with neither keeps its whole text and
        // is left-aligned.
        if (heading.startsWith(QLatin1Char('<')) || heading.startsWith(QLatin1Char('>'))) {
            if (heading.startsWith(QLatin1Char('>')))
                alignment = Qt::AlignRight;
            heading = heading.mid(1);
        }
        m_alignment[col] = alignment;
        if (Rows() > 0)
            setTextMatrix(0, col, heading);
    }
}

Qt::Alignment GridEntryModel::columnAlignment(int col) const {
    return col >= 0 && col < m_alignment.size() ? m_alignment[col] : Qt::AlignLeft;
}

void GridEntryModel::TotalColumn(int sumCol, int totalRow, int col) {
    base::Money total;
    // Row 0 is skipped as headings, and the loop stops before totalRow and at the grid's end; a
    // totalRow past the end sums every data row, but the write is then ignored.
    for (int row = 1; row < totalRow && row < Rows(); ++row)
        total += base::Money::fromDouble(base::toNumber(TextMatrix(row, sumCol)));
    setTextMatrix(totalRow, col, shownText(total.toString(), Shown::Amount));
}

void GridEntryModel::setFixedRows(int rows) {
    m_fixedRows = rows;
    // Every cell is repainted because the bold and grey depend on the fixed-row count; an empty
    // grid has nothing to signal.
    if (Rows() > 0)
        emit dataChanged(index(0, 0), index(Rows() - 1, std::max(m_cols - 1, 0)));
}

void GridEntryModel::setTitleColumn(bool title) {
    m_titleColumn = title;
}

int GridEntryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Rows();
}

int GridEntryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridEntryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // A cell is fixed when it lies in a heading row or, with the title column on, in column 0.
    const bool fixed = index.row() < m_fixedRows || (m_titleColumn && index.column() == 0);
    switch (role) {
    case Qt::DisplayRole:
        return TextMatrix(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnAlignment(index.column()) | Qt::AlignVCenter);
    case Qt::FontRole:
        if (fixed) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        return fixed ? QVariant(QBrush(QColor(0xE0, 0xE0, 0xE0))) : QVariant();
    default:
        return {};
    }
}

} // namespace ui
