/*
 * A table control that edits its cells through a single line editor laid over the current cell,
 * optionally with a narrow "..." browse button beside it. Row 0 and the fixed columns are heading
 * cells that cannot be picked, and per-column settings (lock, browse, blank validation, key
 * filter, ceiling column) are kept in vectors resized with the column count. Keys typed into the
 * editor pass the column's key filter. Enter, a focus change or takeOpenCell commits the text
 * through committedText, the ceiling check and the ValidateEntry signal. After an Enter, the
 * grid's next focus or key moves to the next open cell via advanceCell.
 */
#include "ui/ctlGrid.h"

#include "ui/key_filter.h"

#include "base/control_characters.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "ui/activation_hold.h"
#include "ui/cell_editor.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>

#include <utility>

namespace ui {

namespace {

// Width in pixels of the browse button; a browse column's editor is made this much narrower to
// leave it room.
constexpr int kBrowseWidth = 22;

// The keys of a column's editor, in the program's one key rule.
KeyRules columnKeys(int filter) {
    // Filter codes not listed here, including the 0 that m_filter.value() gives for a column never
    // set, get the plain KeyRules().
    switch (filter) {
    case ctlGrid::UpperCase:
        return KeyRules().upperCased();
    case ctlGrid::SignedNumber:
        return KeyRules().only(amountKeys());
    case ctlGrid::UnsignedNumber:
        return KeyRules().only(unsignedAmountKeys() + QLatin1Char('+'));
    case ctlGrid::DateKeys:
        return KeyRules().only(QStringLiteral("1234567890/"));
    default:
        return KeyRules();
    }
}

} // namespace

// The grid starts at 2 by 2 with Qt's own editing off: every edit goes through txtEntry. The
// column vectors are sized to match the two columns.
ctlGrid::ctlGrid(QWidget* parent)
    : QWidget(parent), grdGrid(new QTableWidget(this)), txtEntry(new QLineEdit(this)),
      cmdEntry(new QPushButton(QStringLiteral("..."), this)) {
    grdGrid->setObjectName(QStringLiteral("grdGrid"));
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    grdGrid->horizontalHeader()->hide();
    grdGrid->verticalHeader()->hide();
    grdGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGrid->setColumnCount(2);
    grdGrid->setRowCount(2);
    // With firstNewCol 0 below the column count, makeCells fills every cell from row 0.
    makeCells(0, 0);
    m_lock.resize(2);
    m_browse.resize(2);
    m_blankValidated.resize(2);
    // A ceiling of -1 means the column has no ceiling column.
    m_ceiling.resize(2, -1);

    // The editor takes the tooltip base colour and no frame, so it sits inside the cell's
    // rectangle yet stands out from the cells.
    QPalette tip = txtEntry->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    txtEntry->setPalette(tip);
    txtEntry->setFrame(false);
    txtEntry->hide();
    cmdEntry->setFixedWidth(kBrowseWidth);
    // Click focus only: Tab never stops on the browse button.
    cmdEntry->setFocusPolicy(Qt::ClickFocus);
    cmdEntry->hide();

    // Esc leaves the cell as it was; the rows typed so far and their window stay.
    filterKeys(txtEntry, KeyRules().escaping([this] { cancelEntry(); }));
    clickSelectsCellText(txtEntry);
    // The editor's filter handles F1, Tab, Enter and typed keys. The grid's handles its focus and
    // keys. The viewport's swallows a click that a refused commit has answered.
    txtEntry->installEventFilter(this);
    grdGrid->installEventFilter(this);
    grdGrid->viewport()->installEventFilter(this);
    // Qt reports -1 when the current cell is cleared; m_row and m_col then keep the last real
    // cell.
    connect(grdGrid, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (row >= 0 && col >= 0) {
            m_row = row;
            m_col = col;
        }
    });
    // Clicks on the heading row or a fixed column open no editor.
    connect(grdGrid, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row >= 1 && col >= fixedCols())
            gridClick();
    });
    // After the browse handler has run, the editor reopens over the current cell showing that
    // cell's text.
    connect(cmdEntry, &QPushButton::clicked, this, [this] {
        emit BrowseClick();
        ShowEntry();
    });
    // Scrolling would leave the editor over the wrong cell. hideEditor clears m_editing, so the
    // focus leaving it afterwards commits nothing and the typed text is dropped.
    connect(grdGrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { hideEditor(); });
    connect(grdGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { hideEditor(); });
    connectFocusSignal(&QApplication::focusChanged, this,
                       [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
}

// The editor gives up the focus while the base destructor deletes it: by then this is no
// longer a grid to tell.
ctlGrid::~ctlGrid() {
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// Spaces and control codes (up to 32) pass unfiltered. In an amount column a second '.' is
// refused. Any other character goes through the column's KeyRules, and the first character those
// keep is what gets inserted.
std::optional<QChar> ctlGrid::filterKey(int filter, QChar typed, const QString& entryText) {
    if (typed.unicode() <= 32)
        return typed;
    const bool number = filter == SignedNumber || filter == UnsignedNumber;
    if (number && typed == QLatin1Char('.') && entryText.contains(QLatin1Char('.')))
        return std::nullopt;
    const auto kept = filteredText(columnKeys(filter), QString(typed));
    return kept ? std::optional<QChar>(kept->at(0)) : std::nullopt;
}

// Example: editor text "1.50" with ".50" selected leaves "1", so a typed '.' is allowed.
std::optional<QChar> ctlGrid::filterKey(int filter, QChar typed, const QLineEdit& editor) {
    // A key replaces the selected text: the point of a selected amount is no point kept.
    QString kept = editor.text();
    if (editor.hasSelectedText())
        kept.remove(editor.selectionStart(), editor.selectedText().size());
    return filterKey(filter, typed, kept);
}

// Returns nullopt only for a non-blank amount that parseAmount cannot read. Amounts are rewritten
// in "#,##0.00". A date that parses is rewritten by base::usDate; date text that does not parse is
// kept exactly as typed.
std::optional<QString> ctlGrid::committedText(int filter, const QString& typed) {
    if (filter == SignedNumber || filter == UnsignedNumber) {
        // An empty cell stays empty; anything else is an amount or is refused.
        if (typed.trimmed().isEmpty())
            return typed;
        const auto value = base::parseAmount(typed, {.negative = filter == SignedNumber});
        if (!value)
            return std::nullopt;
        return base::formatNumber(*value, QStringLiteral("#,##0.00"));
    }
    if (filter == DateKeys) {
        if (const auto when = base::parseDateTime(typed))
            return base::usDate(when->date());
    }
    return typed;
}

// A BeforeCellEnter handler can veto opening the editor. CellEnter is emitted before the lock and
// range checks, so a locked or out-of-range cell still announces it but gets no editor. hideEditor
// drops any editor already open without committing it.
void ctlGrid::ShowEntry(const QString& strShowText) {
    bool cancel = false;
    emit BeforeCellEnter(cancel);
    if (cancel) {
        txtEntry->hide();
        m_editing = false;
        return;
    }
    emit CellEnter();
    hideEditor();
    const int row = Row();
    const int col = Col();
    if (col < 0 || col >= Cols() || row < 0 || row >= Rows() || m_lock[col])
        return;

    txtEntry->setFont(cell(row, col)->font());
    QRect rect = grdGrid->visualItemRect(cell(row, col));
    // The editor is a child of this widget, not of the viewport, so the cell rectangle is mapped
    // out of viewport coordinates.
    rect.moveTopLeft(grdGrid->viewport()->mapTo(this, rect.topLeft()));
    if (m_browse[col]) {
        txtEntry->setGeometry(rect.x(), rect.y(), rect.width() - kBrowseWidth, rect.height());
        cmdEntry->setGeometry(rect.x() + txtEntry->width(), rect.y(), kBrowseWidth, rect.height());
        cmdEntry->show();
        cmdEntry->raise();
    } else {
        txtEntry->setGeometry(rect);
    }
    txtEntry->setText(strShowText.isEmpty() ? GetText(row, col) : strShowText);
    txtEntry->show();
    txtEntry->raise();
    // The edited cell is fixed here: commit writes to m_editRow and m_editCol even if the current
    // cell has moved since.
    m_editRow = row;
    m_editCol = col;
    m_editing = true;
    // Cleared so that a FocusIn arriving through eventFilter during setFocus can be told apart
    // from no focus event at all.
    m_entryFocusHandled = false;
    txtEntry->setFocus();
    // An inactive window gives no focus events; the editor still starts as focused.
    if (!m_entryFocusHandled)
        entryFocused();
}

int ctlGrid::Cols() const {
    return grdGrid->columnCount();
}

// makeCells(Rows(), before) makes only the cells of the new columns, in every existing row.
void ctlGrid::setCols(int cols) {
    const int before = Cols();
    grdGrid->setColumnCount(cols);
    m_lock.resize(cols);
    m_browse.resize(cols);
    m_blankValidated.resize(cols);
    m_filter.resize(cols);
    m_ceiling.resize(cols, -1);
    makeCells(Rows(), before);
}

// Widths are in twips; a hidden column reads 0, and setting a width of 0 or less hides the column.
// Integer division rounds a width down to whole pixels.
int ctlGrid::GetColWidth(int intCol) const {
    return grdGrid->isColumnHidden(intCol) ? 0 : grdGrid->columnWidth(intCol) * kTwipsPerPixel;
}

void ctlGrid::SetColWidth(int intCol, int intWidth) {
    grdGrid->setColumnHidden(intCol, intWidth <= 0);
    if (intWidth > 0)
        grdGrid->setColumnWidth(intCol, intWidth / kTwipsPerPixel);
}

QString ctlGrid::GetText(int intRow, int intCol) const {
    const QTableWidgetItem* item = grdGrid->item(intRow, intCol);
    return item ? item->text() : QString();
}

// When heading cell (0,0) reads "#", column 0 numbers the rows: writing any cell of row r sets
// (r,0) to r.
void ctlGrid::SetText(int intRow, int intCol, const QString& strText) {
    writeQuietly(intRow, intCol, strText);
    if (intRow > 0 && GetText(0, 0) == QLatin1String("#"))
        writeQuietly(intRow, 0, QString::number(intRow));
}

// A loader writes a cell at a time, thousands of them: a change notice per cell (and the view's
// repaint of each) cost more than the loading, so the cells written before the event loop turns
// are announced once, as one change over the block they span.
void ctlGrid::writeQuietly(int row, int col, const QString& text) {
    // The cell must already exist (makeCells creates them). Rewriting the same text marks nothing.
    QTableWidgetItem* item = cell(row, col);
    if (item->text() == text)
        return;
    {
        const QSignalBlocker quiet(grdGrid->model());
        item->setText(text);
    }
    // The pending rectangle is the bounding box in (column, row) terms. Example: writes at row 3
    // col 1 and row 10 col 4 give one change over cols 1 to 4 and rows 3 to 10, unwritten cells
    // included.
    m_unannounced |= QRect(col, row, 1, 1);
    if (!m_announcePending) {
        m_announcePending = true;
        // Queued, so it runs once the event loop turns; m_announcePending keeps at most one such
        // call waiting.
        QMetaObject::invokeMethod(this, &ctlGrid::announceWrittenCells, Qt::QueuedConnection);
    }
}

void ctlGrid::announceWrittenCells() {
    // Rows removed since the writes are no longer there to announce.
    const QRect written = m_unannounced & QRect(0, 0, Cols(), Rows());
    m_unannounced = {};
    m_announcePending = false;
    if (written.isEmpty())
        return;
    QAbstractItemModel* model = grdGrid->model();
    emit model->dataChanged(model->index(written.top(), written.left()),
                            model->index(written.bottom(), written.right()));
}

int ctlGrid::Row() const {
    return m_row;
}

void ctlGrid::setRow(int row) {
    moveTo(row, m_col);
}

int ctlGrid::Col() const {
    return m_col;
}

void ctlGrid::setCol(int col) {
    moveTo(m_row, col);
}

// An out-of-range position is still stored in m_row and m_col; only the view's current cell waits
// for a valid one.
void ctlGrid::moveTo(int row, int col) {
    m_row = row;
    m_col = col;
    if (row >= 0 && row < Rows() && col >= 0 && col < Cols())
        grdGrid->setCurrentCell(row, col);
}

QString ctlGrid::TextEntry() const {
    return txtEntry->text();
}

void ctlGrid::setTextEntry(const QString& text) {
    txtEntry->setText(text);
}

void ctlGrid::SetColumnBrowse(int intCol, bool blnBrowse) {
    m_browse[intCol] = blnBrowse;
}

void ctlGrid::SetColumnLock(int intCol, bool blnLock) {
    m_lock[intCol] = blnLock;
}

bool ctlGrid::isColumnLocked(int col) const {
    return m_lock.value(col);
}

void ctlGrid::SetColumnFilter(int intCol, int intFilter) {
    m_filter[intCol] = intFilter;
}

int ctlGrid::Rows() const {
    return grdGrid->rowCount();
}

void ctlGrid::setRows(int rows) {
    const int before = Rows();
    grdGrid->setRowCount(rows);
    makeCells(before, Cols());
}

void ctlGrid::ensureRows(int rows) {
    if (rows > Rows())
        setRows(rows);
}

void ctlGrid::Refresh() {
    grdGrid->viewport()->update();
}

int ctlGrid::CellHeight() const {
    return grdGrid->rowHeight(Row()) * kTwipsPerPixel;
}

// A row scrolled partly above the viewport has a negative position and counts as not visible.
bool ctlGrid::RowIsVisible(int index) const {
    const int top = grdGrid->rowViewportPosition(index);
    return top >= 0 && top < grdGrid->viewport()->height();
}

int ctlGrid::ColPos(int index) const {
    return grdGrid->columnViewportPosition(index) * kTwipsPerPixel;
}

int ctlGrid::RowPos(int index) const {
    return grdGrid->rowViewportPosition(index) * kTwipsPerPixel;
}

void ctlGrid::ValidateBlank(int intCol, bool blnAllow) {
    m_blankValidated[intCol] = blnAllow;
}

// The last row is emptied rather than removed (column 0 kept), so the grid keeps its row count.
// Rows below a removed one are renumbered when the "#" heading is set.
void ctlGrid::RemoveRow(int intRow) {
    hideEditor();
    if (intRow == Rows() - 1) {
        for (int c = 1; c < Cols(); ++c)
            cell(intRow, c)->setText(QString());
        return;
    }
    grdGrid->removeRow(intRow);
    if (GetText(0, 0) == QLatin1String("#"))
        for (int r = 1; r < Rows(); ++r)
            cell(r, 0)->setText(QString::number(r));
}

bool ctlGrid::Enabled() const {
    return grdGrid->isEnabled();
}

void ctlGrid::SetNextColumn(int index) {
    m_nextColumn = index;
}

// Only texts move down, from column 1 on. Column 0's numbers stay in place, and backgrounds stay
// with their row positions.
void ctlGrid::InsertRow(int index) {
    hideEditor();
    setRows(Rows() + 1);
    for (int r = Rows() - 2; r >= index; --r)
        for (int c = 1; c < Cols(); ++c)
            cell(r + 1, c)->setText(GetText(r, c));
    for (int c = 1; c < Cols(); ++c)
        cell(index, c)->setText(QString());
}

void ctlGrid::SetRowBackColor(int intRow, int intColor) {
    if (intRow == 0 || intRow >= Rows())
        return;
    // The colour is read with red in the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
    const QColor colour(intColor & 0xFF, (intColor >> 8) & 0xFF, (intColor >> 16) & 0xFF);
    // Each moveTo makes the cell current, so the current cell ends on the row's last column.
    for (int c = 1; c < Cols(); ++c) {
        moveTo(intRow, c);
        cell(intRow, c)->setBackground(colour);
    }
}

bool ctlGrid::isEditorVisible() const {
    return !txtEntry->isHidden();
}

// True only while the editor is open with text that differs from its cell.
bool ctlGrid::holdsTypedText() const {
    return m_editing && isEditorVisible() && txtEntry->text() != GetText(m_editRow, m_editCol);
}

bool ctlGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtEntry) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F1) {
                emit EntryHelp();
                return true;
            }
            if (leftByTab(key))
                return true;
            // m_lastKey 13 tells commit that this commit came from Enter.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_lastKey = 13;
                commit();
                return true;
            }
            // Backspace and the like are the editor's own: typed, they would land in the cell
            // as characters.
            if (!key->text().isEmpty() && !(key->modifiers() & Qt::ControlModifier) &&
                !base::isRefusedControlCharacter(key->text()[0])) {
                // Returning true keeps QLineEdit from inserting the key itself; typed() inserts
                // only what the filter keeps.
                typed(key);
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            entryFocused();
        }
    } else if (watched == grdGrid) {
        if (event->type() == QEvent::FocusIn) {
            gridFocused();
        } else if (event->type() == QEvent::KeyPress) {
            // Every key on the grid, arrows included, is consumed. Anything but Tab opens the
            // editor, or advances first when an Enter is pending, instead of Qt's own navigation.
            if (!leftByTab(static_cast<QKeyEvent*>(event)))
                gridClick();
            return true;
        }
    } else if (watched == grdGrid->viewport() && m_swallowPress &&
               (event->type() == QEvent::MouseButtonPress ||
                event->type() == QEvent::MouseButtonRelease)) {
        if (event->type() == QEvent::MouseButtonRelease)
            m_swallowPress = false;
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Tab and Shift+Tab are the window's: they take the focus out of the whole control (the
// editor's text is committed as the focus leaves it), never into the cell as a character.
bool ctlGrid::leftByTab(QKeyEvent* key) {
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    // Forward for Tab without Shift, backward for Backtab or Shift+Tab.
    focusBeyond(this, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    return true;
}

void ctlGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the grid is laid out here; the editor is placed by ShowEntry over a cell.
    grdGrid->setGeometry(contentsRect());
}

// Each character is filtered against the editor's text as it stands at that moment. m_lastKey ends
// as the last character typed, so a later commit does not count as an Enter.
void ctlGrid::typed(QKeyEvent* key) {
    for (const QChar c : key->text()) {
        m_lastKey = c.unicode();
        if (const auto kept = filterKey(m_filter.value(m_editCol), c, *txtEntry))
            txtEntry->insert(QString(*kept));
    }
}

bool ctlGrid::commit() {
    // Only an Enter is refused so: text taken as the focus moves on, or by a save, is taken in
    // full or refused with its message, never dropped unseen.
    const bool firstValidation = std::exchange(m_refuseFirstValidation, false);
    if (firstValidation && m_lastKey == 13)
        return false;
    // m_inCommit stays set while message boxes and ValidateEntry handlers run, so a focus change
    // they cause does not start a second commit.
    m_inCommit = true;
    const QString text = txtEntry->text();
    const std::optional<QString> written = committedText(m_filter.value(m_editCol), text);
    const QString over = written ? overCeiling(*written) : QString();
    bool cancel = !written || !over.isEmpty();
    if (!written)
        ui::message(QString(), base::amountRefusedMessage(), ui::Icon::Critical);
    else if (!over.isEmpty())
        ui::message(QString(), over, ui::Icon::Critical);
    else if (!text.isEmpty() || m_blankValidated.value(m_editCol))
        emit ValidateEntry(cancel);
    m_inCommit = false;
    if (cancel)
        return false;
    // Written directly rather than through writeQuietly, so the view hears of this one cell at
    // once.
    cell(m_editRow, m_editCol)->setText(*written);
    txtEntry->clear();
    m_editing = false;
    emit AfterEntry();
    // After Enter the grid takes the focus with m_enterPending set; gridFocused, or a later key or
    // click, then advances to the next open cell.
    if (m_lastKey == 13) {
        m_enterPending = true;
        m_gridFocusHandled = false;
        grdGrid->setFocus();
        if (!m_gridFocusHandled)
            gridFocused();
    }
    return true;
}

// Returns false with the editor refocused and its text selected when the commit is refused.
// m_lastKey 0 keeps the Enter-only rules out of it.
bool ctlGrid::takeOpenCell() {
    if (!m_editing || txtEntry->isHidden())
        return true;
    // An editor opened and left as its cell is has nothing to take.
    if (txtEntry->text() == GetText(m_editRow, m_editCol)) {
        hideEditor();
        return true;
    }
    m_lastKey = 0;
    if (!commit()) {
        txtEntry->selectAll();
        txtEntry->setFocus();
        return false;
    }
    hideEditor();
    return true;
}

void ctlGrid::SetColumnCeiling(int intCol, int ceilingCol) {
    m_ceiling[intCol] = ceilingCol;
}

// The ceiling is the same row's cell in the ceiling column, and blanks count as zero. Text either
// side cannot read as an amount skips the check. Example: a ceiling cell of "100.00" with "150.00"
// typed gives the message, using both columns' row-0 headings.
QString ctlGrid::overCeiling(const QString& written) const {
    const int ceilingCol = m_ceiling.value(m_editCol, -1);
    if (ceilingCol < 0)
        return {};
    const QString ceilingText = GetText(m_editRow, ceilingCol);
    const auto typed = base::parseAmount(written, {.blankIsZero = true});
    const auto ceiling = base::parseAmount(ceilingText, {.blankIsZero = true});
    if (!typed || !ceiling || *typed <= *ceiling)
        return {};
    return QStringLiteral("%1 cannot be more than the line's %2 of %3.")
        .arg(GetText(0, m_editCol), GetText(0, ceilingCol), ceilingText);
}

// m_nextColumn minus one is used so that the ++col below lands on the column asked for. Example: 4
// columns, fixedCols() 1 and column 2 locked: from (1,1) the loop skips 2 and stops at (1,3).
bool ctlGrid::advanceCell() {
    int col = Col();
    if (m_nextColumn != -1) {
        col = m_nextColumn - 1;
        m_nextColumn = -1;
    }
    int row = Row();
    bool appended = false;
    for (;;) {
        do {
            // Past the last column it wraps to the next row at the first editable column. Past the
            // last row it appends one row; reaching the end again after that append returns false.
            if (col >= Cols() - 1) {
                if (row >= Rows() - 1) {
                    // One appended row is a full pass: nothing can be entered.
                    if (appended)
                        return false;
                    setRows(Rows() + 1);
                    appended = true;
                }
                ++row;
                col = fixedCols();
            } else {
                ++col;
            }
        } while (m_lock.value(col));
        moveTo(row, col);
        bool cancel = false;
        emit BeforeCellEnter(cancel);
        // A vetoed cell is skipped and the search goes on from it.
        if (!cancel)
            return true;
    }
}

void ctlGrid::gridClick() {
    if (m_enterPending) {
        m_enterPending = false;
        if (!advanceCell()) {
            hideEditor();
            return;
        }
    }
    ShowEntry();
}

void ctlGrid::gridFocused() {
    m_gridFocusHandled = true;
    // The first focus the grid ever gets opens the editor. That gridClick also uses up a pending
    // Enter, so the check below then does nothing.
    if (m_firstFocus) {
        m_firstFocus = false;
        gridClick();
    }
    if (m_enterPending)
        gridClick();
}

void ctlGrid::entryFocused() {
    m_entryFocusHandled = true;
    const int length = int(txtEntry->text().size());
    // A negative length selects backwards: all text is selected with the cursor at the start.
    txtEntry->setSelection(length, -length);
    m_nextColumn = -1;
    m_lastKey = 0;
}

void ctlGrid::cancelEntry() {
    m_editing = false; // before the focus moves, which would commit the edit
    txtEntry->clear();
    grdGrid->setFocus();
    hideEditor();
}

void ctlGrid::hideEditor() {
    txtEntry->hide();
    cmdEntry->hide();
    m_editing = false;
}

void ctlGrid::focusChanged(QWidget* old, QWidget* now) {
    // The editor opened by an Enter takes the focus inside the grid's own focus change, which
    // then ends as a change from the editor to itself: nothing left the editor.
    if (!now || old == now || m_inCommit)
        return;
    // Focus leaving an editor that is still editing commits. A refusal puts the focus back and
    // marks a click under way to be swallowed.
    if (old == txtEntry && m_editing) {
        m_lastKey = 0;
        if (!commit()) {
            m_swallowPress = QApplication::mouseButtons() != Qt::NoButton;
            txtEntry->setFocus();
            return;
        }
    }
    // Only a focus that leaves the control altogether hides the editor; a move inside it does not.
    if (old && isAncestorOf(old) && !isAncestorOf(now))
        hideEditor();
}

QTableWidgetItem* ctlGrid::cell(int row, int col) const {
    return grdGrid->item(row, col);
}

QTableWidgetItem* ctlGrid::newCell(int row, int col) const {
    auto* item = new QTableWidgetItem;
    // Heading cells and fixed columns get no flags, so they cannot be selected or clicked into,
    // and are painted in button colours.
    if (row == 0 || col < fixedCols()) {
        item->setFlags(Qt::NoItemFlags);
        item->setBackground(palette().button());
        item->setForeground(palette().buttonText());
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    return item;
}

// Only the cells a resize added are made: walking the whole grid on every appended row would
// make a loader that grows it row by row take quadratic time. The view has already heard of the
// new rows and columns, so their blank cells need no change notice each.
void ctlGrid::makeCells(int firstNewRow, int firstNewCol) {
    const int rows = Rows();
    const int cols = Cols();
    const QSignalBlocker quiet(grdGrid->model());
    // Example: 3 rows by 2 columns grown to 5 rows builds rows 3 and 4 only. Grown from 2 to 4
    // columns, every row gets cells for columns 2 and 3 only.
    for (int r = firstNewCol < cols ? 0 : firstNewRow; r < rows; ++r)
        for (int c = r < firstNewRow ? firstNewCol : 0; c < cols; ++c)
            grdGrid->setItem(r, c, newCell(r, c));
}

} // namespace ui
