#pragma once

#include <QString>
#include <QVariant>

class QTableWidget;
class QTreeWidgetItem;

namespace ui {

// The kinds of value a list or grid shows, each in one form wherever it appears.
enum class Shown {
    // As stored, whole: codes, names, numbers; a stored date reads in the system's form.
    Text,
    // "#,##0.00", right-aligned; an empty value stays empty.
    Amount,
};

// The text a list or grid shows for a stored value.
QString shownText(const QVariant& value, Shown kind = Shown::Text);

// Puts a stored value into a list item's column or a grid's cell in its shown form. The value as
// stored stays under Qt::UserRole, so that code reading the row back never parses what it shows.
void showValue(QTreeWidgetItem& item, int column, const QVariant& value, Shown kind = Shown::Text);
void showValue(QTableWidget& grid, int row, int column, const QVariant& value,
               Shown kind = Shown::Text);
// The value stored by showValue (the shown text where there is none).
QString storedText(const QTreeWidgetItem& item, int column);
QString storedText(const QTableWidget& grid, int row, int column);

} // namespace ui
