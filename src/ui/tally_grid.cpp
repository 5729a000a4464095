/*
 * A header-less table whose row 0 is a bold header row and whose data rows start at 1; per-column
 * settings restyle and reformat the cells as they change. At most one column opens to typing.
 * Enter in its editor, Enter on the grid and takeOpenCell all end in reportEnter, which stores the
 * cell and the text and emits keyDown(13) for handlers to read them.
 */
#include "ui/tally_grid.h"

#include "base/numbers.h"
#include "ui/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <utility>

namespace ui {

// The cell editor of the column open to typing: Enter hands the typed text to the grid
// instead of writing it into the cell.
class TallyGridEditor : public QStyledItemDelegate {
public:
    explicit TallyGridEditor(TallyGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("TallyGridEditor"));
        // A persistent index keeps the cell right if rows move while the editor is open; it is
        // mutable because createEditor is const.
        m_editing = index;
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                const QString typed = editor->text();
                const QModelIndex index = m_editing;
                // The editor closes without committing, so the typed text never goes into the
                // cell; the grid gets it only through reportEnter.
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->reportEnter(index.row(), index.column(), typed);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TallyGrid* m_grid;
    mutable QPersistentModelIndex m_editing;
};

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

// Clears the texts but keeps the row and column counts; addItem then fills from row 1.
void TallyGrid::initialize() {
    clearContents();
    m_row = 1;
}

// The width is in twips: zero hides the column, and a negative width shows it without changing its
// width.
void TallyGrid::setColWidth(int column, int twips) {
    setColumnHidden(column, twips == 0);
    if (twips > 0)
        setColumnWidth(column, twips / kTwipsPerPixel);
}

void TallyGrid::setText(int row, int column, const QString& text) {
    QString shown = text;
    const int decimals = settings(column).decimals;
    // Only data rows are formatted, and only numbers: decimals 2 and text 1234.5 use the pattern
    // #,##0.00, while text that does not parse is shown as given.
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

// The grid grows only when m_row is at or past the end: with 3 rows and m_row 3 it makes 4 rows
// and writes column 0 of row 3; with m_row below the count nothing happens.
void TallyGrid::addItem(const QString& text) {
    if (m_row < rowCount())
        return;
    setRowCount(m_row + 1);
    setText(m_row, 0, text);
}

// The column must be below the count given to setCols; it is not checked.
void TallyGrid::setColumnTallied(int column, bool tallied) {
    m_columns[column].tallied = tallied;
    restyleColumn(column);
}

void TallyGrid::setColumnAlignment(int column, Alignment alignment) {
    m_columns[column].alignment = alignment;
    restyleColumn(column);
}

void TallyGrid::setColumnDecimals(int column, int decimals) {
    // Row 0 is skipped; each text goes back through setText, so only text that still parses as a
    // number is reformatted.
    m_columns[column].decimals = decimals;
    // What the column holds already takes the form too.
    for (int r = 1; r < rowCount(); ++r)
        if (const auto* cell = item(r, column))
            setText(r, column, cell->text());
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

// Row 0 is always bold and keeps its alignment; data rows are bold only in tallied columns.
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

// A negative column turns editing off; once installed, the editing delegate stays.
void TallyGrid::setEditableColumn(int column) {
    m_editableColumn = column;
    if (column >= 0 && !dynamic_cast<TallyGridEditor*>(itemDelegate()))
        setItemDelegate(new TallyGridEditor(this));
    setEditTriggers(column < 0
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
}

void TallyGrid::setCol(int column) {
    m_col = column;
    setCurrentCell(m_row, column);
}

// User triggers open only the editable column's data rows; a call with NoEditTriggers skips this
// check.
bool TallyGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger != QAbstractItemView::NoEditTriggers &&
        (index.column() != m_editableColumn || index.row() < 1))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

bool TallyGrid::focusNextPrevChild(bool next) {
    const QModelIndex from = currentIndex();
    if (tabKeyNavigation() && from.isValid()) {
        // The cell move wraps round at either end of the grid, or goes back into the header
        // row: that is where the Tab leaves.
        const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
        // Cells compare as (row, column) pairs: from (2,3), a Tab to (3,0) stays in the grid,
        // while a wrap to (1,0) leaves it.
        const auto place = [](const QModelIndex& i) { return std::pair(i.row(), i.column()); };
        if (to.isValid() && to.row() >= 1 &&
            (next ? place(to) > place(from) : place(to) < place(from)))
            return QTableWidget::focusNextPrevChild(next);
    }
    return QWidget::focusNextPrevChild(next);
}

// With an editable column, Enter reports the current cell's stored text and the key goes no
// further.
void TallyGrid::keyPressEvent(QKeyEvent* event) {
    if (m_editableColumn >= 0 &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const QModelIndex at = currentIndex();
        if (at.isValid()) {
            reportEnter(at.row(), at.column(), text(at.row(), at.column()));
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

// Returns true when no editor is open; otherwise the typed text is reported as Enter would report
// it, and false comes back if m_refused was set while keyDown was handled.
bool TallyGrid::takeOpenCell() {
    const QModelIndex at = currentIndex();
    auto* editor = state() == EditingState ? qobject_cast<QLineEdit*>(indexWidget(at)) : nullptr;
    if (!editor)
        return true;
    const QString typed = editor->text();
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_refused = false;
    reportEnter(at.row(), at.column(), typed);
    return !m_refused;
}

// The fields are set before the signal, since keyDown handlers read the cell and the text from
// them.
void TallyGrid::reportEnter(int row, int column, const QString& typed) {
    m_row = row;
    m_col = column;
    m_editText = typed;
    emit keyDown(13);
}

} // namespace ui
