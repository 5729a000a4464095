#pragma once

class QTableView;
class QTreeView;

namespace ui {

// Widens each shown column of a list or grid to its widest value and heading, never narrowing
// it below the width it was given, so that no value is cut; the columns keep their order, and a
// column given no width stays hidden.
void widenToValues(QTreeView& view);
void widenToValues(QTableView& view);

} // namespace ui
