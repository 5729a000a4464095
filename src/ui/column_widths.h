#pragma once

#include <QString>

class QAbstractItemView;
class QLineEdit;
class QTableView;
class QTreeView;

namespace ui {

// Widens each shown column of a list or grid to its widest value and heading, never narrowing
// it below the width it was given, so that no value is cut; the columns keep their order, and a
// column given no width stays hidden.
void widenToValues(QTreeView& view);
void widenToValues(QTableView& view);
// The same for a grid of thousands of rows whose cells are text in the view's font: the rows in
// sight are measured as drawn, every other text by its characters' advances (each character's
// looked up once, no text laid out), and the widest of those is measured as drawn too.
void widenToTextsOfManyRows(QTableView& view);
// Widens each shown column to the value `row` holds, never narrowing it: after one row changed.
void widenToRow(QTableView& view, int row);

// Keeps the view at least as wide as its shown columns, with its frame and a vertical scroll
// bar, so that a layout short of room narrows its neighbours rather than cutting a column.
void keepColumnsInView(QTreeView& view);
void keepColumnsInView(QTableView& view);

// The least width at which `box` shows `text` whole, with its frame and margins.
int boxWidthFor(const QLineEdit& box, const QString& text);
// Keeps `box` at least as wide as the text it holds now, so that a layout short of room narrows
// its neighbours rather than cutting the value.
void keepTextInView(QLineEdit& box);

// The least width of a column of `view` whose cells show `text` whole in the view's font, with
// the margins the view keeps on either side and the grid line a table draws.
int cellWidthFor(const QAbstractItemView& view, const QString& text);

} // namespace ui
