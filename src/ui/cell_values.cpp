/*
 * Converts stored values to display text and keeps both forms on tree and table cells. Amount
 * values are shown with thousands separators and two decimals, and other values are shown as
 * dates. The raw text goes under Qt::UserRole, where storedText reads it back. A cell never filled
 * by showValue falls back to its shown text.
 */
#include "ui/cell_values.h"

#include "base/convert.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"

#include <QTableWidget>
#include <QTreeWidgetItem>

namespace ui {

QString shownText(const QVariant& value, Shown kind) {
    const QString stored = base::toText(value);
    if (kind == Shown::Amount) {
        // Blank or non-numeric amounts are shown exactly as stored.
        if (stored.trimmed().isEmpty() || !base::isNumeric(stored))
            return stored;
        return base::formatNumber(base::Money::fromVariant(value), QStringLiteral("#,##0.00"));
    }
    // Every kind other than Amount is shown through shownDate.
    return base::shownDate(stored);
}

namespace {

Qt::Alignment alignmentOf(Shown kind) {
    return (kind == Shown::Amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

void showValue(QTreeWidgetItem& item, int column, const QVariant& value, Shown kind) {
    item.setText(column, shownText(value, kind));
    item.setData(column, Qt::UserRole, base::toText(value));
    item.setTextAlignment(column, alignmentOf(kind));
}

void showValue(QTableWidget& grid, int row, int column, const QVariant& value, Shown kind) {
    QTableWidgetItem* cell = grid.item(row, column);
    // A missing table cell is created so the value has somewhere to go.
    if (!cell) {
        cell = new QTableWidgetItem;
        grid.setItem(row, column, cell);
    }
    cell->setText(shownText(value, kind));
    cell->setData(Qt::UserRole, base::toText(value));
    cell->setTextAlignment(alignmentOf(kind));
}

QString storedText(const QTreeWidgetItem& item, int column) {
    const QVariant stored = item.data(column, Qt::UserRole);
    return stored.isValid() ? stored.toString() : item.text(column);
}

QString storedText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* cell = grid.item(row, column);
    // A cell that was never created reads as empty text.
    if (!cell)
        return QString();
    const QVariant stored = cell->data(Qt::UserRole);
    return stored.isValid() ? stored.toString() : cell->text();
}

} // namespace ui
