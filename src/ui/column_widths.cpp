#include "ui/column_widths.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <cmath>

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

// The last shown column when the header stretches it over the room left; -1 otherwise.
int stretchedColumn(const QHeaderView& header) {
    if (!header.stretchLastSection())
        return -1;
    for (int visual = header.count() - 1; visual >= 0; --visual) {
        const int c = header.logicalIndex(visual);
        if (!header.isSectionHidden(c))
            return c;
    }
    return -1;
}

template <typename View> void keepInView(View& view, const QHeaderView& header) {
    int width = 2 * view.frameWidth() + view.verticalScrollBar()->sizeHint().width();
    // A stretched column is as wide as the room the view was given: counting that room would
    // widen the view at every reload. It counts what its values and heading need.
    const int stretched = stretchedColumn(header);
    const QAbstractItemView& items = view;
    for (int c = 0; c < header.count(); ++c) {
        if (view.isColumnHidden(c))
            continue;
        width += c == stretched ? std::max(items.sizeHintForColumn(c), header.sectionSizeHint(c))
                                : view.columnWidth(c);
    }
    view.setMinimumWidth(width);
}

} // namespace

void widenToValues(QTreeView& view) {
    widen(view, *view.header());
}

void widenToValues(QTableView& view) {
    widen(view, *view.horizontalHeader());
}

void keepColumnsInView(QTreeView& view) {
    keepInView(view, *view.header());
}

void keepColumnsInView(QTableView& view) {
    keepInView(view, *view.horizontalHeader());
}

int cellWidthFor(const QAbstractItemView& view, const QString& text) {
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const auto* table = qobject_cast<const QTableView*>(&view);
    const int gridLine = table && table->showGrid() ? 1 : 0;
    // The text is laid out at its exact width: a fraction of a pixel short wraps or cuts it.
    const int advance = int(std::ceil(QFontMetricsF(view.font()).horizontalAdvance(text)));
    return advance + 2 * margin + gridLine;
}

int boxWidthFor(const QLineEdit& box, const QString& text) {
    // As the box itself sizes its hint: the text, the cursor's margins, the text and content
    // margins, then the style's frame around them.
    constexpr int cursorMargins = 2 * 2;
    const QMargins textMargins = box.textMargins();
    const QMargins contentMargins = box.contentsMargins();
    const int inner = box.fontMetrics().horizontalAdvance(text) + cursorMargins +
                      textMargins.left() + textMargins.right() + contentMargins.left() +
                      contentMargins.right() + 1;
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
    return box.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(inner, box.fontMetrics().height()),
                           &box)
        .width();
}

void keepTextInView(QLineEdit& box) {
    box.setMinimumWidth(std::max(box.minimumWidth(), boxWidthFor(box, box.text())));
}

} // namespace ui
