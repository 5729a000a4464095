#include "ui/column_widths.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTreeView>

#include <QHash>

#include <algorithm>
#include <array>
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

// A column given no width, or hidden, is left as it is.
bool widens(const QTableView& view, int column) {
    return view.columnWidth(column) > view.horizontalHeader()->minimumSectionSize() &&
           !view.isColumnHidden(column);
}

// The width a table's cell asks for as drawn, with the grid line the table draws beside it.
int drawnWidth(const QTableView& view, const QModelIndex& index) {
    return view.sizeHintForIndex(index).width() + (view.showGrid() ? 1 : 0);
}

// A text's width in a font as the sum of its characters' advances, each character's looked up
// once: a grid's thousands of texts are weighed without laying any of them out.
class TextWeights {
public:
    explicit TextWeights(const QFont& font) : m_metrics(font) { m_latin.fill(-1); }

    qreal width(const QString& text) {
        qreal sum = 0;
        for (const QChar ch : text) {
            const char16_t code = ch.unicode();
            if (code < m_latin.size()) {
                qreal& advance = m_latin[code];
                if (advance < 0)
                    advance = m_metrics.horizontalAdvance(ch);
                sum += advance;
                continue;
            }
            auto found = m_other.constFind(code);
            if (found == m_other.cend())
                found = m_other.insert(code, m_metrics.horizontalAdvance(ch));
            sum += *found;
        }
        return sum;
    }

private:
    QFontMetricsF m_metrics;
    std::array<qreal, 256> m_latin;
    QHash<char16_t, qreal> m_other;
};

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

void widenToTextsOfManyRows(QTableView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const QHeaderView& header = *view.horizontalHeader();
    const int rows = model->rowCount(view.rootIndex());
    // The rows the clerk sees; before the table is laid out, its first screenful or so.
    constexpr int kMostRowsInSight = 100;
    const int first = std::max(0, view.verticalHeader()->visualIndexAt(0));
    int last = view.verticalHeader()->visualIndexAt(view.viewport()->height());
    if (last < 0)
        last = rows - 1;
    last = std::min(last, first + kMostRowsInSight - 1);
    TextWeights weights(view.font());
    for (int c = 0; c < header.count(); ++c) {
        if (!widens(view, c))
            continue;
        const int given = view.columnWidth(c);
        int width = std::max(given, header.sectionSizeHint(c));
        for (int r = first; r <= last; ++r)
            width = std::max(width, drawnWidth(view, model->index(r, c, view.rootIndex())));
        qreal widest = 0;
        int widestRow = -1;
        for (int r = 0; r < rows; ++r) {
            if (r == first) {
                r = last;
                continue;
            }
            const qreal weight =
                weights.width(model->index(r, c, view.rootIndex()).data().toString());
            if (weight > widest) {
                widest = weight;
                widestRow = r;
            }
        }
        if (widestRow >= 0) {
            // Kerning draws a grid's texts at most as wide as their characters' advances; the
            // widest is measured as drawn besides.
            width = std::max({width, cellWidthFor(view, QString()) + int(std::ceil(widest)),
                              drawnWidth(view, model->index(widestRow, c, view.rootIndex()))});
        }
        if (width != given)
            view.setColumnWidth(c, width);
    }
}

void widenToRow(QTableView& view, int row) {
    const QAbstractItemModel* model = view.model();
    if (!model || row < 0 || row >= model->rowCount(view.rootIndex()))
        return;
    for (int c = 0; c < view.horizontalHeader()->count(); ++c) {
        if (!widens(view, c))
            continue;
        const int width = drawnWidth(view, model->index(row, c, view.rootIndex()));
        if (width > view.columnWidth(c))
            view.setColumnWidth(c, width);
    }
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
