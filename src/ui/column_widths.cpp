#include "ui/column_widths.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace ui {

namespace {

// A column given no width keeps the header's least width: it is meant to be out of sight.
template <typename View> void widen(View& view, const QHeaderView& header) {
    for (int c = 0; c < header.count(); ++c) {
        const int given = view.columnWidth(c);
        if (given <= header.minimumSectionSize() || view.isColumnHidden(c))
            continue;
        view.resizeColumnToContents(c);
        if (view.columnWidth(c) < given)
            view.setColumnWidth(c, given);
    }
}

} // namespace

void widenToValues(QTreeView& view) {
    widen(view, *view.header());
}

void widenToValues(QTableView& view) {
    widen(view, *view.horizontalHeader());
}

} // namespace ui
