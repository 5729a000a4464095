/*
 * A dialog that loads every discount-rate row from a stored procedure into a bound grid and lets
 * the clerk edit cells through a frameless line edit laid over the current cell. intEntryRow and
 * intEntryCol name the cell being edited, and the click, key and save handlers all share them.
 * storeEntry copies the box's text into that cell before the position changes. placeEntryBox
 * re-lays the box whenever the grid reports that its cells moved. Loading runs once, on first
 * show; each window activation shows the box again at the remembered cell.
 */
#include "discounts/frmDiscountRateEntry.h"

#include "app/session.h"
#include "db/connection.h"
#include "discounts/discount_form_rules.h"
#include "ui/bound_grid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/shadowed_title.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discounts {

namespace {

// The first value sent per row on save; clicks on this column are ignored.
constexpr int kKeyCol = 1;
// Clicks on this column are ignored too, so the description is never edited.
constexpr int kDescriptionCol = 2;
// Inclusive end of the columns sent on save, counted from kFirstEntryCol.
constexpr int kLastRateCol = 7;

} // namespace

frmDiscountRateEntry::frmDiscountRateEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDiscountRateEntry"));
    setWindowTitle(QString());
    lblTitle = ui::named(new QLabel(QStringLiteral("Discount Rates Entry"), this),
                         QStringLiteral("lblTitle"));
    // Same text as lblTitle; shadowedTitle combines the two, and only lblTitle gets the larger
    // bold font below.
    lblSTitle = ui::named(new QLabel(QStringLiteral("Discount Rates Entry"), this),
                          QStringLiteral("lblSTitle"));
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    lblTitle->setFont(title);
    Label3 = ui::named(new QLabel(QStringLiteral("Click on the rows you want to edit then Click "
                                                 "Save to save any changes or Exit to close form."),
                                  this),
                       QStringLiteral("Label3"));
    grdEntry = ui::named(new ui::BoundGrid(this), QStringLiteral("grdEntry"));
    grdEntry->setSelectionMode(QAbstractItemView::SingleSelection);
    txtEntry = ui::named(new QLineEdit(this), QStringLiteral("txtEntry"));
    // The box takes the tooltip colours, so it stands out from the cell it covers.
    txtEntry->setAutoFillBackground(true);
    QPalette tip = txtEntry->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    txtEntry->setPalette(tip);
    txtEntry->setFrame(false);
    // Click focus only, so Tab never lands on it; ShowEntryBox still focuses it in code.
    txtEntry->setFocusPolicy(Qt::ClickFocus);
    // Stays hidden until Form_Activate finds at least one data row.
    txtEntry->hide();
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSave"));
    cmdClose =
        ui::named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdClose"));
    // Without auto-default, Enter typed in the box is not taken by a button acting as the dialog
    // default.
    for (QPushButton* b : {cmdSave, cmdClose})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label3, 1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::shadowedTitle(lblTitle, lblSTitle));
    layout->addWidget(grdEntry, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    // The box's key presses reach eventFilter before the line edit sees them.
    txtEntry->installEventFilter(this);
    connect(grdEntry, &QTableWidget::cellClicked, this, [this](int row, int column) {
        ui::guarded([=, this] { grdEntry_Click(row, column); });
    });
    // Keeps the box over its cell when the grid's cells move; placeEntryBox does nothing while the
    // box is hidden.
    connect(grdEntry, &ui::BoundGrid::cellsMoved, this, [this] { placeEntryBox(); });
    ui::connectGuarded(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmDiscountRateEntry::showEvent(QShowEvent* event) {
    // A later show keeps the grid and its unsaved edits instead of reloading.
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

bool frmDiscountRateEntry::event(QEvent* event) {
    // The base handler runs first; each activation then puts focus back in the box at the
    // remembered cell.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

void frmDiscountRateEntry::Form_Load() {
    // Each load restarts editing at the first data row and the first entry column.
    intEntryRow = 1;
    intEntryCol = kFirstEntryCol;
    const db::Recordset rates =
        app::session().call(QStringLiteral("Billing..sp_Billing_Load_DiscountRates"));
    // One fixed row and one fixed column, so data starts at row 1; row 0 holds the headings.
    grdEntry->setFixedCols(1);
    grdEntry->setFixedRows(1);
    grdEntry->setCols(8);
    grdEntry->bind(rates);
    // Column 0 gets width 0, which hides it.
    const int widths[] = {0, 1200, 3500, 800, 800, 800, 800, 800};
    for (int c = 0; c < 8; ++c)
        grdEntry->setColWidth(c, widths[c]);
}

void frmDiscountRateEntry::Form_Activate() {
    // Two rows are needed, the heading and one data row; otherwise the box stays hidden.
    if (grdEntry->rows() < 2)
        return;
    txtEntry->show();
    ShowEntryBox(intEntryCol, intEntryRow);
}

void frmDiscountRateEntry::ShowEntryBox(int column, int row) {
    // Only the row is checked: with rows() == 5, rows 1 to 4 are accepted.
    if (row < 1 || row >= grdEntry->rows())
        return;
    grdEntry->setCurrentCell(row, column);
    grdEntry->scrollToItem(grdEntry->item(row, column));
    txtEntry->show();
    placeEntryBox();
    // The box starts with the cell's text, all selected, so typing replaces it.
    txtEntry->setText(grdEntry->text(row, column));
    txtEntry->selectAll();
    txtEntry->setFocus();
}

void frmDiscountRateEntry::placeEntryBox() {
    if (txtEntry->isHidden())
        return;
    txtEntry->setGeometry(grdEntry->cellGeometry(intEntryRow, intEntryCol));
    txtEntry->raise();
}

void frmDiscountRateEntry::storeEntry() {
    if (txtEntry->isHidden() || intEntryRow >= grdEntry->rows())
        return;
    grdEntry->setText(intEntryRow, intEntryCol, txtEntry->text());
}

bool frmDiscountRateEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtEntry && event->type() == QEvent::KeyPress)
        return txtEntry_KeyDown(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

// Every key first stores the box's text; the arrow keys and Enter then move the box.
bool frmDiscountRateEntry::txtEntry_KeyDown(int key) {
    // The filter runs before the line edit handles the key, so the cell gets the text from before
    // this keystroke; a typed character reaches the cell at the next store.
    storeEntry();
    const EntryCell from{intEntryRow, intEntryCol};
    const EntryCell to = moveEntry(from, key, grdEntry->rows() - 1, grdEntry->cols() - 1);
    const bool moves = key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Left ||
                       key == Qt::Key_Right || key == Qt::Key_Return || key == Qt::Key_Enter;
    // Non-moving keys leave intEntryRow and intEntryCol unchanged.
    if (!moves)
        return false;
    intEntryRow = to.row;
    intEntryCol = to.col;
    // Loads the new cell's text into the box.
    ShowEntryBox(intEntryCol, intEntryRow);
    return true;
}

// What was typed into the box stays in its cell when the box moves away.
void frmDiscountRateEntry::grdEntry_Click(int row, int column) {
    // Row 0 is the heading row.
    if (column == kKeyCol || column == kDescriptionCol || row < 1)
        return;
    storeEntry();
    intEntryRow = row;
    intEntryCol = column;
    ShowEntryBox(intEntryCol, intEntryRow);
}

// The box's last typing counts; the rows are written together or not at all, and a failing
// row is shown to the clerk.
void frmDiscountRateEntry::cmdSave_Click() {
    storeEntry();
    db::Connection& session = app::session();
    // Declared outside the try, so the handler knows which row's call threw.
    int row = 1;
    try {
        auto tx = session.transaction();
        for (; row < grdEntry->rows(); ++row) {
            // Argument order: the key column first, then each column from kFirstEntryCol to
            // kLastRateCol.
            QVariantList values{grdEntry->text(row, kKeyCol)};
            for (int c = kFirstEntryCol; c <= kLastRateCol; ++c)
                values << grdEntry->text(row, c);
            session.call(QStringLiteral("Billing..sp_Billing_Update_DiscountRates"), values);
        }
        tx.commit();
    } catch (const std::exception&) {
        ui::message(QStringLiteral("Message"),
                    QStringLiteral("Error encountered while saving data. Please check the data "
                                   "entered."),
                    ui::Icon::None);
        // The box returns to the row whose call threw. For example, if the third data row fails,
        // row is 3 and the box goes to row 3 at the first entry column.
        intEntryRow = row;
        intEntryCol = kFirstEntryCol;
        ShowEntryBox(intEntryCol, intEntryRow);
        return;
    }
    ui::message(QStringLiteral("Message"), QStringLiteral("Successfully saved."), ui::Icon::None);
    // The dialog closes only after the commit has succeeded.
    accept();
}

} // namespace discounts
