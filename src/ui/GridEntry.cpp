/*
 * Runs a cell grid with one line editor laid over the current cell: a QTableView shows a
 * GridEntryModel, and the editor sits on the view's viewport. One event filter routes the view's
 * keys to viewKey, the editor's keys to editorKey and presses on the viewport to mousePress.
 * startEdit opens the editor on the current cell and typeInto filters what goes into it. commit
 * closes the editor and either raises EntryMade or writes the model and raises Changed, while
 * cancelEdit only closes it. m_row/m_col hold the current cell and m_editRow/m_editCol the cell
 * being edited. moveTo always cancels, so a path that must keep the typed text calls commit before
 * it moves.
 */
#include "ui/GridEntry.h"

#include "ui/ctlGrid.h"
#include "ui/key_filter.h"

#include "base/typed_amount.h"
#include "ui/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

// Pixel height of every row in the view.
constexpr int kRowHeight = 22;

// The key filter of the shared grid that matches a column's kind.
int filterOf(int kind) {
    // Kind 1 gets the upper-case filter and every other kind the signed-number filter; typeInto
    // only reaches kinds 1 and 2.
    return kind == 1 ? ctlGrid::UpperCase : ctlGrid::SignedNumber;
}

} // namespace

// The editor is a child of the viewport, so visualRect, which is in viewport coordinates, can
// place it directly.
GridEntry::GridEntry(QWidget* parent)
    : QWidget(parent), m_model(new GridEntryModel(this)), m_view(new QTableView(this)),
      m_editor(new QLineEdit(m_view->viewport())) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setModel(m_model);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // The column widths share out the grid's whole width.
    m_view->setFrameShape(QFrame::NoFrame);
    // The view never edits by itself; all editing goes through m_editor.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    // With this off, Tab reaches the filter and tabbed instead of moving the view's own cursor.
    m_view->setTabKeyNavigation(false);
    // Keys come from the view and mouse presses from its viewport, so both need the filter.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    m_editor->setObjectName(QStringLiteral("txtEntry"));
    m_editor->setFrame(false);
    m_editor->hide();
    m_editor->installEventFilter(this);
    // textEdited fires only for the clerk's edits, not for setText, so the code that calls setText
    // also sets m_editText itself.
    connect(m_editor, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_editText = text; });
    setFocusProxy(m_view);
}

// An open edit is cancelled only when its row goes away. The stored twip widths are applied again
// after the row count changes, and a current row past the end is clamped, e.g. rows 5 with m_row 7
// gives 4, and rows 0 gives 0.
void GridEntry::setRows(int rows) {
    if (m_editing && m_editRow >= rows)
        cancelEdit();
    m_model->setRows(rows);
    m_rowFlag.resize(rows);
    for (int col = 0; col < m_widths.size(); ++col)
        m_view->setColumnWidth(col, m_widths[col] / kTwipsPerPixel);
    if (m_row >= rows)
        m_row = std::max(rows - 1, 0);
}

// Any open edit is dropped. New columns start with kind 0 (takes nothing), length 0 (no limit) and
// no flag.
void GridEntry::setCols(int cols) {
    cancelEdit();
    m_model->setCols(cols);
    m_widths.resize(cols);
    m_colFlag.resize(cols);
    m_kind.resize(cols);
    m_length.resize(cols);
    if (m_col >= cols)
        m_col = std::max(cols - 1, 0);
}

void GridEntry::setFixedRows(int rows) {
    m_fixedRows = rows;
    m_model->setFixedRows(rows);
}

void GridEntry::setFixedCols(int cols) {
    m_fixedCols = cols;
}

// QVector::value gives 0 for a column out of range.
int GridEntry::ColWidth(int col) const {
    return m_widths.value(col);
}

void GridEntry::setColWidth(int col, int twips) {
    if (col < 0 || col >= m_widths.size())
        return;
    m_widths[col] = twips;
    // Integer division: a width below one pixel's worth of twips becomes 0 pixels.
    m_view->setColumnWidth(col, twips / kTwipsPerPixel);
}

int GridEntry::Width() const {
    return width() * kTwipsPerPixel;
}

// Goes through moveTo, so an open edit is dropped, not committed.
void GridEntry::setRow(int row) {
    moveTo(row, m_col);
}

void GridEntry::setCol(int col) {
    moveTo(m_row, col);
}

// While the editor is closed, only the stored text changes and it is shown the next time the cell
// opens.
void GridEntry::setEditText(const QString& text) {
    m_editText = text;
    if (m_editing)
        m_editor->setText(text);
}

void GridEntry::setGridStyle(int style) {
    m_gridStyle = style;
    m_model->setTitleColumn(style == 0);
}

void GridEntry::SetColumnFlag(int col, bool flag) {
    if (col >= 0 && col < m_colFlag.size())
        m_colFlag[col] = flag;
}

void GridEntry::SetRowFlag(int row, bool flag) {
    if (row >= 0 && row < m_rowFlag.size())
        m_rowFlag[row] = flag;
}

void GridEntry::SetColumnKind(int col, int kind) {
    if (col >= 0 && col < m_kind.size())
        m_kind[col] = kind;
}

void GridEntry::SetColumnLength(int col, int length) {
    if (col >= 0 && col < m_length.size())
        m_length[col] = length;
}

void GridEntry::SetFocus() {
    m_view->setFocus();
}

bool GridEntry::flagged(int row, int col) const {
    return m_colFlag.value(col) || m_rowFlag.value(row);
}

// A kind-1 cell takes entry even in a fixed column, since only col >= 0 is checked; kind 2 also
// needs a column past the fixed ones and no flag.
bool GridEntry::takesEntry(int row, int col) const {
    if (row < m_fixedRows || row >= Rows() || col < 0 || col >= Cols())
        return false;
    return kind(col) == 1 || writesTyped(row, col);
}

bool GridEntry::writesTyped(int row, int col) const {
    if (row < m_fixedRows || row >= Rows() || col < m_fixedCols || col >= Cols())
        return false;
    return kind(col) == 2 && !flagged(row, col);
}

// The row and column are stored even when out of range; the view's current index moves only for a
// real cell.
void GridEntry::moveTo(int row, int col) {
    cancelEdit();
    m_row = row;
    m_col = col;
    if (row >= 0 && row < Rows() && col >= 0 && col < Cols())
        m_view->setCurrentIndex(m_model->index(row, col));
}

void GridEntry::placeEditor() {
    const QRect cell = m_view->visualRect(m_model->index(m_editRow, m_editCol));
    m_editor->setGeometry(cell);
    m_editor->setAlignment(m_model->columnAlignment(m_editCol));
}

// The cell being edited is taken from the current cell. m_editText is set here because setText
// raises no textEdited.
void GridEntry::startEdit(const QString& text) {
    m_editing = true;
    m_editRow = m_row;
    m_editCol = m_col;
    m_editor->setText(text);
    m_editText = text;
    placeEditor();
    m_editor->show();
    m_editor->setFocus();
}

// Each character passes through the column's key filter, which may drop or replace it. The length
// limit counts the text left once the selection is replaced: with length 5, "12345" with "45"
// selected gives 5-2=3, so the character goes in; with nothing selected 5 >= 5, so it is dropped.
void GridEntry::typeInto(const QString& typed) {
    for (const QChar c : typed) {
        const auto kept = ctlGrid::filterKey(filterOf(kind(m_editCol)), c, *m_editor);
        if (!kept)
            continue;
        const int length = m_length.value(m_editCol);
        if (length > 0 && m_editor->text().size() - m_editor->selectedText().size() >= length)
            continue;
        m_editor->insert(QString(*kept));
    }
    m_editText = m_editor->text();
}

// With no editor open there is nothing to take. Row, column and text are read before commit
// because commit ends the edit and its Changed handler may rewrite the cell.
bool GridEntry::takeOpenCell() {
    if (!m_editing)
        return true;
    const int row = m_editRow;
    const int col = m_editCol;
    const bool written = writesTyped(row, col);
    const QString typed = m_editor->text();
    commit();
    // The host refuses an amount by putting its cell back as it was.
    const auto amount = [](const QString& text) {
        return base::parseAmount(text, {.blankIsZero = true});
    };
    // Compares parsed amounts with blanks counted as zero. A kind-1 cell, or a cell the grid does
    // not write, always gives true.
    return !written || amount(TextMatrix(row, col)) == amount(typed);
}

void GridEntry::commit() {
    if (!m_editing)
        return;
    // Cleared before any signal is raised, so a handler that calls commit or takeOpenCell again
    // finds no open edit.
    m_editing = false;
    m_editText = m_editor->text();
    m_editor->hide();
    m_view->setFocus();
    // A kind-1 entry is only announced, never written. A cell that is neither kind 1 nor writable
    // closes without a signal.
    if (kind(m_editCol) == 1) {
        emit EntryMade();
    } else if (writesTyped(m_editRow, m_editCol)) {
        m_model->setTextMatrix(m_editRow, m_editCol, m_editText);
        emit Changed();
    }
}

// m_editText keeps what was typed; only the editor is hidden.
void GridEntry::cancelEdit() {
    if (!m_editing)
        return;
    m_editing = false;
    m_editor->hide();
}

bool GridEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor) {
        if (event->type() == QEvent::KeyPress)
            return editorKey(static_cast<QKeyEvent*>(event));
        // Only a mouse-caused focus loss commits; other focus losses leave the edit open.
        if (event->type() == QEvent::FocusOut && m_editing &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            commit();
    } else if (watched == m_view && event->type() == QEvent::KeyPress) {
        return viewKey(static_cast<QKeyEvent*>(event));
    } else if (watched == m_view->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            return mousePress(static_cast<QMouseEvent*>(event));
        // A double click is always consumed and opens the editor with the cell's text when the
        // cell takes entry.
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (takesEntry(m_row, m_col))
                startEdit(m_model->TextMatrix(m_row, m_col));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool GridEntry::viewKey(QKeyEvent* key) {
    // Keys the view still receives while the editor is open are handled as editor keys.
    if (m_editing)
        return editorKey(key);
    if (tabbed(key))
        return true;
    const QString text = key->text();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        int ascii = 13;
        // Passed by reference, but the value the host leaves there is not read back.
        emit KeyPressed(ascii);
        return true;
    }
    if (key->key() == Qt::Key_F2) {
        if (takesEntry(m_row, m_col))
            startEdit(kind(m_col) == 1 ? m_editText : m_model->TextMatrix(m_row, m_col));
        return true;
    }
    if (!text.isEmpty() && text[0].isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
        int ascii = text[0].unicode();
        emit KeyPressed(ascii);
        // The host can cancel the key by setting the code to 0. Otherwise the editor opens empty,
        // so the typed character replaces the cell's text.
        if (ascii != 0 && takesEntry(m_row, m_col)) {
            startEdit(QString());
            typeInto(QString(QChar(ascii)));
        }
        return true;
    }
    int row = m_row, col = m_col;
    switch (key->key()) {
    case Qt::Key_Right:
        ++col;
        break;
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Up:
        --row;
        break;
    default:
        // Other keys go on to the view's own handling.
        return false;
    }
    // A move into a fixed row is ignored but the key is still consumed, e.g. Up from row 1 with
    // one fixed row. A fixed column can still be reached, since only col >= 0 is checked.
    if (row >= m_fixedRows && row < Rows() && col >= 0 && col < Cols()) {
        moveTo(row, col);
        m_editText.clear();
    }
    return true;
}

bool GridEntry::tabbed(QKeyEvent* key) {
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    // Backtab always counts as backward; Tab counts as forward only without Shift.
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    commit();
    // Cell by cell along the rows; past the last or first cell, on out of the grid.
    int row = m_row, col = m_col;
    // Steps past hidden columns. For example, with 4 columns and 1 fixed column, Tab at (2,3) goes
    // to (3,1) and Shift+Tab at (2,1) goes to (1,3). If every column is hidden, the row keeps
    // moving until it leaves the grid.
    do {
        col += forward ? 1 : -1;
        if (col >= Cols()) {
            col = m_fixedCols;
            ++row;
        } else if (col < m_fixedCols) {
            col = Cols() - 1;
            --row;
        }
    } while (row >= m_fixedRows && row < Rows() && m_view->isColumnHidden(col));
    // Stepping past the first or last data row sends the focus out of the grid in the Tab
    // direction.
    if (row < m_fixedRows || row >= Rows()) {
        focusBeyond(this, forward);
        return true;
    }
    moveTo(row, col);
    m_editText.clear();
    return true;
}

bool GridEntry::editorKey(QKeyEvent* key) {
    if (tabbed(key))
        return true;
    const QString text = key->text();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        int ascii = 13;
        emit KeyPressed(ascii);
        // An entry for the host is committed by leaving the cell, never by Enter.
        if (m_editing && kind(m_editCol) != 1)
            commit();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        // Nothing is written; the editor's text is left as typed in m_editText.
        cancelEdit();
        m_view->setFocus();
        return true;
    }
    int row = m_row, col = m_col;
    switch (key->key()) {
    case Qt::Key_Right:
        ++col;
        break;
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Up:
        --row;
        break;
    default:
        // The host may veto the character by zeroing the code it receives.
        if (!text.isEmpty() && text[0].isPrint()) {
            int ascii = text[0].unicode();
            emit KeyPressed(ascii);
            if (ascii != 0)
                typeInto(QString(QChar(ascii)));
            return true;
        }
        // The key is consumed only if the host zeroed the code; otherwise returning false lets the
        // editor delete the character.
        if (key->key() == Qt::Key_Backspace) {
            int ascii = 8;
            emit KeyPressed(ascii);
            return ascii == 0;
        }
        return false;
    }
    // Arrows leave the cell instead of moving the caret. The commit happens first because moveTo
    // would cancel the edit, and it happens even when the target cell is out of range.
    commit();
    if (row >= m_fixedRows && row < Rows() && col >= 0 && col < Cols()) {
        moveTo(row, col);
        m_editText.clear();
    }
    return true;
}

bool GridEntry::mousePress(QMouseEvent* press) {
    // Any open edit is committed before the click is looked at.
    commit();
    const QModelIndex cell = m_view->indexAt(press->position().toPoint());
    if (!cell.isValid())
        return true;
    // Clicks on fixed rows keep the current cell, and clicking the current cell keeps its pending
    // entry text.
    if (cell.row() >= m_fixedRows && (cell.row() != m_row || cell.column() != m_col)) {
        moveTo(cell.row(), cell.column());
        m_editText.clear();
    }
    m_view->setFocus();
    // Button codes are 1 left, 2 right and 4 middle; the shift value is a bit set of 1 Shift, 2
    // Ctrl and 4 Alt, e.g. Ctrl+Shift gives 3. Positions are sent in twips. The press is consumed,
    // so the view's own selection handling never runs.
    int button = press->button() == Qt::RightButton    ? 2
                 : press->button() == Qt::MiddleButton ? 4
                                                       : 1;
    const int shift = (press->modifiers() & Qt::ShiftModifier ? 1 : 0) |
                      (press->modifiers() & Qt::ControlModifier ? 2 : 0) |
                      (press->modifiers() & Qt::AltModifier ? 4 : 0);
    const QPoint at = press->position().toPoint();
    emit MouseButton(button, shift, at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
    return true;
}

} // namespace ui
