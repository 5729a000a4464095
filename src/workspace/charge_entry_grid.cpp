/*
 * Keeps the charge lines a clerk types, in a table whose row 0 carries the bold column captions,
 * so every data loop starts at row 1. Editing never happens in the table itself: one line-edit box
 * is laid over the current cell. The box's key presses go through eventFilter, and Enter
 * dispatches to a per-column step. The take steps check the typed text, write the cell, recompute
 * the line amount and report the gross to the host. m_programMove is raised around every move the
 * code makes itself, so that onUserCellChange reacts only to the clerk's own moves.
 */
#include "workspace/charge_entry_grid.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "ui/cell_values.h"
#include "ui/column_widths.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace workspace {

namespace {

// Keeps a widget from repainting while a loop reads it.
class NoRedraw {
public:
    // The earlier updates-enabled state is kept and restored, so a nested NoRedraw does not turn
    // repainting back on early.
    explicit NoRedraw(QWidget* widget) : m_widget(widget), m_was(widget->updatesEnabled()) {
        m_widget->setUpdatesEnabled(false);
    }
    ~NoRedraw() { m_widget->setUpdatesEnabled(m_was); }
    NoRedraw(const NoRedraw&) = delete;
    NoRedraw& operator=(const NoRedraw&) = delete;

private:
    QWidget* m_widget;
    bool m_was;
};

struct ColumnShape {
    const char* header;
    // A width of 0 hides the column. Any other positive value is converted to pixels through
    // ui::kTwipsPerPixel.
    int twips; // -1: the grid's default width
};

// Indexed by the column constants. Columns at or past settings.columnCount are never created, and
// setCell ignores them.
const ColumnShape kColumns[entryColumnCount] = {{"", 0},
                                                {"Dept. Code", 1000},
                                                {"Item Code", 1000},
                                                {"Doc. Num", -1},
                                                {"Description", 4000},
                                                {"Price", 1000},
                                                {"Quantity", 800},
                                                {"Amount", 1000},
                                                {"", 0},
                                                {"", 0},
                                                {"", 0},
                                                {"", 0},
                                                {"", 0},
                                                {"", 0},
                                                {"", 0},
                                                {"Req. Doc.", 1000},
                                                {"", 0},
                                                {"", 0}};

// Price and Amount show a line's figures whole up to the largest a line holds.
QString widestAmount() {
    // Grouped with thousands separators, matching how takeAmount writes the cell.
    return base::formatNumber(largestLineAmount(), QStringLiteral("#,##0.00"));
}

// The designed widths suit a narrower font than the header's bold one: a caption wider than its
// column widens the column, so that the header shows every caption whole on one line.
int fittedWidth(const QTableWidget& grid, int column, int designed) {
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.widget = &grid;
    // Row 0's item is the bold caption, so this measures the caption as the header draws it.
    const int caption =
        grid.itemDelegate()->sizeHint(option, grid.model()->index(0, column)).width();
    const int gridLine = grid.showGrid() ? 1 : 0;
    // Example: designed 66, caption 80 with the grid shown gives 81; a caption of 50 keeps 66.
    return std::max(designed, caption + gridLine);
}

} // namespace

// Visit settings: columns stop before colPackage, the document number is not looked up, and
// arrival skips apply after the grid's own moves too. Escape reopens the box.
EntryGridSettings visitEntryGrid() {
    EntryGridSettings s;
    s.limitMessage = QStringLiteral("Data entry is limited to 15 items only.");
    s.columnCount = colPackage;
    s.rules = EntryRules::Visit;
    s.docNumLookup = false;
    s.doctorFeeRules = false;
    s.phicRefusal =
        QStringLiteral("Cannot proceed on charging PHIC Expiration date has reached its limit!");
    s.phicExpiryAsStored = true;
    s.adjustNextColumn = colQuantity;
    s.skipAfterOwnMoves = true;
    s.escapeReopens = true;
    return s;
}

ChargeEntryGrid::ChargeEntryGrid(ChargeEntryHost& host, EntryGridSettings settings, QWidget* parent)
    : QWidget(parent), WithDoctorsShare(settings.doctorsShareBeforeAsking), m_host(host),
      m_settings(std::move(settings)) {
    grdRevenueEntry = ui::named(new QTableWidget(this), QStringLiteral("grdRevenueEntry"));
    grdRevenueEntry->horizontalHeader()->hide();
    grdRevenueEntry->verticalHeader()->hide();
    // All typing goes through txtRevenueEntry, never through an in-place editor.
    grdRevenueEntry->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRevenueEntry->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid: moving the cell on Tab would take the focus moves of the entry box
    // for the clerk's own moves.
    grdRevenueEntry->setTabKeyNavigation(false);
    // A child of the viewport, so visualRect's viewport coordinates place it directly over the
    // cell.
    txtRevenueEntry =
        ui::named(new QLineEdit(grdRevenueEntry->viewport()), QStringLiteral("txtRevenueEntry"));
    txtRevenueEntry->hide();
    txtRevenueEntry->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdRevenueEntry);

    connect(grdRevenueEntry, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { onUserCellChange(row, column); });
    // A click on the current cell raises no currentCellChanged, so this opens the box; it is
    // skipped when the box is already open.
    connect(grdRevenueEntry, &QTableWidget::cellClicked, this, [this] {
        if (txtRevenueEntry->isHidden())
            EnterCell();
    });
    InitEntryGrid();
}

void ChargeEntryGrid::InitEntryGrid() {
    // Resizing can move the current cell; the flag keeps that from opening the box.
    const QScopedValueRollback programMove(m_programMove, true);
    grdRevenueEntry->setColumnCount(m_settings.columnCount);
    grdRevenueEntry->setRowCount(m_settings.rowCount);
    const int defaultWidth = grdRevenueEntry->horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < m_settings.columnCount; ++c) {
        const ColumnShape& shape = kColumns[c];
        grdRevenueEntry->setColumnHidden(c, shape.twips == 0);
        auto* header = new QTableWidgetItem(QString::fromLatin1(shape.header));
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        // The horizontal header is hidden, so the captions live in row 0 as ordinary items.
        grdRevenueEntry->setItem(0, c, header);
        int designed = shape.twips < 0 ? defaultWidth : shape.twips / ui::kTwipsPerPixel;
        if (c == colPrice || c == colAmount)
            designed = std::max(designed, ui::cellWidthFor(*grdRevenueEntry, widestAmount()));
        // Hidden columns keep their designed width unfitted.
        grdRevenueEntry->setColumnWidth(
            c, shape.twips == 0 ? designed : fittedWidth(*grdRevenueEntry, c, designed));
    }
    // The locks depend on whether the client code is WOB.
    EntryColumnLocked = initialEntryLocks(app::gClientCode == QLatin1String("WOB"));
    EntryLookupColumn.fill(false);
    EntryLookupColumn[colItemCode] = true;
    EntryLookupColumn[colDocNum] = m_settings.docNumLookup;
    EntryKeyFilter.fill(0);
    // Key filter 1 applies to the code columns and 2 to quantity; 0 leaves a column's keys
    // unfiltered.
    EntryKeyFilter[colDeptCode] = EntryKeyFilter[colItemCode] = EntryKeyFilter[colRequestDoc] = 1;
    EntryKeyFilter[colQuantity] = 2;
}

void ChargeEntryGrid::clearLines() {
    // The box is closed first, so no open edit is left over blanked lines.
    LeaveCell();
    for (int r = 1; r < grdRevenueEntry->rowCount(); ++r) {
        for (int c = 0; c < grdRevenueEntry->columnCount(); ++c)
            setCell(r, c, QString());
    }
    // The gross follows the lines: lines saved or dropped take their total with them.
    ComputeGrossTotal();
}

void ChargeEntryGrid::setEntryEnabled(bool enabled) {
    grdRevenueEntry->setEnabled(enabled);
    txtRevenueEntry->setEnabled(enabled);
}

QString ChargeEntryGrid::cell(int row, int column) const {
    const QTableWidgetItem* item = grdRevenueEntry->item(row, column);
    return item ? item->text() : QString();
}

// An item is created only for non-empty text. Clearing a cell that has no item creates nothing,
// and cell() reads both cases as "".
void ChargeEntryGrid::setCell(int row, int column, const QString& text) {
    if (column >= grdRevenueEntry->columnCount())
        return;
    if (QTableWidgetItem* item = grdRevenueEntry->item(row, column))
        item->setText(text);
    else if (!text.isEmpty())
        grdRevenueEntry->setItem(row, column, new QTableWidgetItem(text));
}

// Yields one line per data row, blank rows included, with every entryColumnCount column; columns
// not created read as "".
std::vector<EntryLine> ChargeEntryGrid::lines() const {
    std::vector<EntryLine> result;
    for (int r = 1; r < grdRevenueEntry->rowCount(); ++r) {
        EntryLine line;
        for (int c = 0; c < entryColumnCount; ++c)
            line[c] = cell(r, c);
        result.push_back(line);
    }
    return result;
}

// A line counts as typed once its department code is non-blank.
bool ChargeEntryGrid::hasTypedLines() const {
    for (int r = 1; r < grdRevenueEntry->rowCount(); ++r) {
        if (!cell(r, colDeptCode).trimmed().isEmpty())
            return true;
    }
    return false;
}

int ChargeEntryGrid::currentRow() const {
    return grdRevenueEntry->currentRow();
}

int ChargeEntryGrid::currentColumn() const {
    return grdRevenueEntry->currentColumn();
}

int ChargeEntryGrid::lastRow() const {
    return grdRevenueEntry->rowCount() - 1;
}

void ChargeEntryGrid::setCurrentCell(int row, int column) {
    // The flag is restored on return, so a move made inside onUserCellChange is not handled twice.
    const QScopedValueRollback programMove(m_programMove, true);
    grdRevenueEntry->setCurrentCell(row, column);
}

void ChargeEntryGrid::onUserCellChange(int row, int column) {
    if (m_programMove || row < 1)
        return;
    // Moving into an empty cell other than the code sends the cursor back to that row's department
    // code, so a line is started from its code.
    if (column != colDeptCode && cell(row, column).isEmpty())
        setCurrentCell(row, colDeptCode);
    EnterCell();
}

void ChargeEntryGrid::EnterCell(bool fromElsewhere) {
    const int row = currentRow();
    const int column = currentColumn();
    // The header row, no current column and locked columns get no box.
    if (row < 1 || column < 0 || EntryColumnLocked[column])
        return;
    QString text = cell(row, column);
    if (column == colQuantity && text.isEmpty())
        text = QStringLiteral("1");
    else if (column == colDocNum && text.isEmpty())
        text = LastDocNum;
    txtRevenueEntry->setGeometry(
        grdRevenueEntry->visualRect(grdRevenueEntry->model()->index(row, column)));
    txtRevenueEntry->setText(text);
    txtRevenueEntry->show();
    txtRevenueEntry->selectAll();
    txtRevenueEntry->setFocus();
    // Example: arriving at Price on a line whose price flag is "N", the box closes, the cursor
    // moves on and the box opens at the next cell instead.
    if ((fromElsewhere || m_settings.skipAfterOwnMoves) && skipsOnArrival()) {
        LeaveCell();
        MoveToNextEntryCell();
        // At the grid's end the cursor stays put: the box stays closed there.
        if (currentRow() != row || currentColumn() != column)
            EnterCell();
    }
}

bool ChargeEntryGrid::skipsOnArrival() const {
    const int row = currentRow();
    const int column = currentColumn();
    if (column == colPrice)
        return cell(row, colPriceFlag) == QLatin1String("N");
    // An amount is skipped for a line with items ("Y"), unless its kind is "P".
    if (column == colAmount)
        return cell(row, colKind) != QLatin1String("P") &&
               cell(row, colWithItems) == QLatin1String("Y");
    return false;
}

void ChargeEntryGrid::LeaveCell() {
    // The grid takes the focus first: hiding the focused box would pass the focus on as a Tab.
    grdRevenueEntry->setFocus();
    txtRevenueEntry->hide();
}

void ChargeEntryGrid::MoveToNextEntryCell() {
    const NextCell next =
        nextEntryCell(EntryColumnLocked, currentRow(), currentColumn(), lastRow());
    // At the limit the cursor stays where it is, but Save is still enabled.
    if (next.limitReached) {
        ui::message(QString(), m_settings.limitMessage, ui::Icon::Information);
        m_host.enableSave();
        return;
    }
    setCurrentCell(next.row, next.column);
    m_host.enableSave();
}

void ChargeEntryGrid::moveOn() {
    LeaveCell();
    MoveToNextEntryCell();
    EnterCell();
}

void ChargeEntryGrid::reopenAt(int column) {
    LeaveCell();
    setCurrentCell(currentRow(), column);
    EnterCell();
}

void ChargeEntryGrid::ComputeLineAmount() {
    const int row = currentRow();
    // In the adjust-bill mode the amount is a cancellation from quantity, price and the
    // picked-rest column; otherwise it comes from quantity and price alone.
    setCell(row, colAmount,
            m_host.billMode() == adjustBillMode()
                ? cancellationAmountText(cell(row, colQuantity), cell(row, colPrice),
                                         cell(row, colPickedRest))
                : lineAmountText(cell(row, colQuantity), cell(row, colPrice)));
}

void ChargeEntryGrid::ComputeGrossTotal() {
    m_host.showGross(grossTotalText(lines()));
}

bool ChargeEntryGrid::ValidateEntryAmounts() {
    // The open cell is taken first. A refused price, quantity or amount stops validation with the
    // box still open.
    if (!takeOpenCell())
        return false;
    const auto fault = workspace::ValidateEntryAmounts(lines());
    if (!fault)
        return true;
    ui::message(app::applicationTitle(), fault->message, ui::Icon::None);
    // The fault's index counts from the first data line, so index 0 is row 1.
    setCurrentCell(fault->index + 1, colDeptCode);
    EnterCell();
    return false;
}

void ChargeEntryGrid::DeleteRow() {
    const int row = currentRow();
    if (row < 1)
        return;
    LeaveCell();
    const QScopedValueRollback programMove(m_programMove, true);
    // The grid keeps at least one data row: with only the caption row and one line left, that line
    // is blanked instead of removed.
    if (grdRevenueEntry->rowCount() > 2) {
        grdRevenueEntry->removeRow(row);
    } else {
        for (int c = 0; c < grdRevenueEntry->columnCount(); ++c)
            setCell(row, c, QString());
    }
    ComputeGrossTotal();
}

// Compares department codes exactly against every data row except `row`; an empty code matches
// other empty rows.
bool ChargeEntryGrid::IsCodeUnique(int row, const QString& code) {
    const NoRedraw quiet(grdRevenueEntry);
    for (int r = 1; r < grdRevenueEntry->rowCount(); ++r) {
        if (r != row && cell(r, colDeptCode) == code)
            return false;
    }
    return true;
}

void ChargeEntryGrid::LoadPackageItems(db::Recordset& items) {
    LeaveCell();
    // Loading starts at the current row, or row 1 from the caption row, and overwrites the rows
    // that follow.
    int row = std::max(1, currentRow());
    for (; !items.eof(); items.next()) {
        // Example: with last row 15, starting at 14 with three items, rows 14 and 15 are filled
        // and the third item brings the limit message.
        if (row > lastRow()) {
            ui::message(QString(), m_settings.limitMessage, ui::Icon::Information);
            break;
        }
        setCell(row, colDeptCode, items.text(QStringLiteral("RevenueID")));
        setCell(row, colItemCode, items.text(QStringLiteral("ItemID")));
        setCell(row, colDescription, items.text(QStringLiteral("Description")));
        showPrice(row, items.field(QStringLiteral("Price")));
        setCell(row, colQuantity, items.text(QStringLiteral("Quantity")));
        setCell(row, colKind, items.text(QStringLiteral("DrCr")));
        ++row;
    }
    // The cursor lands after the last loaded row, clamped to the grid, and never in the hidden
    // leading column.
    setCurrentCell(std::min(row, lastRow()), std::max<int>(colDeptCode, currentColumn()));
}

void ChargeEntryGrid::LoadPackageItems(const QString& packageCode) {
    db::Recordset items =
        app::session().call(QStringLiteral("Billing..sp_BILLING_SearchPackage"), {packageCode});
    LoadPackageItems(items);
}

bool ChargeEntryGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the box are handled here; everything else goes to QWidget.
    if (watched != txtRevenueEntry || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int row = currentRow();
    switch (key->key()) {
    case Qt::Key_Up:
        // Up and Down keep the column, stop at row 1 and at the last row, and are consumed even at
        // those edges.
        if (row >= 2) {
            LeaveCell();
            setCurrentCell(row - 1, currentColumn());
            EnterCell();
        }
        return true;
    case Qt::Key_Down:
        if (row < lastRow()) {
            LeaveCell();
            setCurrentCell(row + 1, currentColumn());
            EnterCell();
        }
        return true;
    case Qt::Key_Escape:
        LeaveCell();
        // Reopening reloads the cell's stored text, so Escape drops what was typed. It passes
        // false, so an arrival skip applies only when the settings ask for skips after the grid's
        // own moves.
        if (m_settings.escapeReopens)
            EnterCell(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onEnter();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Out of the whole grid either way: the grid itself comes just before the box in the
        // focus chain, and Shift+Tab would stop there.
        ui::focusBeyond(this, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    default:
        break;
    }
    const QString typed = key->text();
    const int column = currentColumn();
    // Keys with no text and unfiltered columns reach the box unchanged.
    if (typed.isEmpty() || column < 0 || EntryKeyFilter[column] == 0)
        return false;
    const QString filtered = filterEntryKey(EntryKeyFilter[column], typed);
    // An unchanged key goes through normally. A changed one is replaced by its filtered text, and
    // an empty result drops the key.
    if (filtered == typed)
        return false;
    if (!filtered.isEmpty())
        txtRevenueEntry->insert(filtered);
    return true;
}

void ChargeEntryGrid::showPrice(int row, const QVariant& price) {
    setCell(row, colPrice, ui::shownText(price, ui::Shown::Amount));
}

void ChargeEntryGrid::onEnter() {
    const int row = currentRow();
    const QString boxText = txtRevenueEntry->text();
    switch (currentColumn()) {
    case colDeptCode:
        DeptCodeStep();
        return;
    case colDocNum:
        docNumEnter();
        return;
    case colPrice:
        if (takePrice())
            moveOn();
        return;
    case colQuantity:
        if (takeQuantity())
            moveOn();
        return;
    case colAmount:
        if (takeAmount())
            moveOn();
        return;
    case colRequestDoc:
        requestDocEnter();
        return;
    default:
        break;
    }
    // Item codes, and document numbers where the settings ask, are searched with the box text; a
    // line of kind "P" is looked up as such.
    if (EntryLookupColumn[currentColumn()]) {
        QString searchText = boxText;
        LookUpEntry(searchText, cell(row, colKind) == QLatin1String("P"));
    } else {
        moveOn();
    }
}

bool ChargeEntryGrid::takeOpenCell() {
    // Nothing is pending when the box is closed or the line has no department code. Only price,
    // quantity and amount are checked here.
    if (txtRevenueEntry->isHidden() || cell(currentRow(), colDeptCode).isEmpty())
        return true;
    switch (currentColumn()) {
    case colPrice:
        return takePrice();
    case colQuantity:
        return takeQuantity();
    case colAmount:
        return takeAmount();
    default:
        return true;
    }
}

// The box stays open with its text selected for retyping, and the false return stops the caller
// from moving on.
bool ChargeEntryGrid::refuseBox(const QString& title, const QString& message, ui::Icon icon) {
    ui::message(title, message, icon);
    txtRevenueEntry->setFocus();
    txtRevenueEntry->selectAll();
    return false;
}

bool ChargeEntryGrid::takePrice() {
    const int row = currentRow();
    const auto price = entryAmount(txtRevenueEntry->text());
    if (!price)
        return refuseBox(app::applicationTitle(), base::amountRefusedMessage(), ui::Icon::Critical);
    const QString priceText = base::formatNumber(*price, QStringLiteral("0.00"));
    const QString quantity = cell(row, colQuantity);
    // A price typed before any quantity is checked against a quantity of 1.
    if (!lineAmountFits(quantity.isEmpty() ? QStringLiteral("1") : quantity, priceText))
        return refuseBox(app::applicationTitle(), lineTooLargeMessage(), ui::Icon::Critical);
    showPrice(row, QVariant::fromValue(*price));
    // A line already counted follows its new price.
    if (!quantity.isEmpty()) {
        ComputeLineAmount();
        ComputeGrossTotal();
    }
    return true;
}

bool ChargeEntryGrid::takeAmount() {
    const auto amount = entryAmount(txtRevenueEntry->text());
    if (!amount)
        return refuseBox(app::applicationTitle(), base::amountRefusedMessage(), ui::Icon::Critical);
    // The limit applies to the absolute value, so a negative amount may be as large as a positive
    // one.
    if (amount->abs() > largestLineAmount())
        return refuseBox(app::applicationTitle(), lineTooLargeMessage(), ui::Icon::Critical);
    setCell(currentRow(), colAmount, base::formatNumber(*amount, QStringLiteral("#,##0.00")));
    ComputeGrossTotal();
    return true;
}

bool ChargeEntryGrid::takeQuantity() {
    const int row = currentRow();
    const QString boxText = txtRevenueEntry->text();
    // The box reopens on the empty cell, which offers 1 again.
    if (boxText.isEmpty()) {
        ui::message(QString(), QStringLiteral("Input quantity."), ui::Icon::Warning);
        reopenAt(colQuantity);
        return false;
    }
    const auto quantity = entryQuantity(boxText);
    if (!quantity)
        return refuseBox(app::applicationTitle(), base::amountRefusedMessage(), ui::Icon::Critical);
    // The typed quantity is stored in its general-number form, and later checks use that form.
    const QString typed = base::generalNumber(quantity->toDouble());
    const QString left = pickedRestQuantity(cell(row, colPickedRest));
    // When adjusting a bill, the cancelled quantity may not exceed what remains of the picked
    // quantity, or the posted quantity when nothing was picked.
    if (m_host.billMode() == adjustBillMode() &&
        !quantityWithinPosted(typed, left.isEmpty() ? cell(row, colQuantity) : left))
        return refuseBox(
            QString(),
            QStringLiteral("Sorry you are not allowed to cancel more than you have posted!"),
            ui::Icon::None);
    if (!lineAmountFits(typed, cell(row, colPrice)))
        return refuseBox(app::applicationTitle(), lineTooLargeMessage(), ui::Icon::Critical);
    setCell(row, colQuantity, typed);
    ComputeLineAmount();
    ComputeGrossTotal();
    // A line of department MD locks the request-doctor column for the rest of the entry.
    if (cell(row, colDeptCode) == QLatin1String("MD"))
        EntryColumnLocked[colRequestDoc] = true;
    return true;
}

} // namespace workspace
