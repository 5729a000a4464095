/*
 * Edits a discount per charge line of the open admission and stores every line in one transaction.
 * On first show the details grid is bound to the admission's existing discount lines, or to its
 * actual charges when it has none. Enter in the type or level box fetches a list from the server
 * into grdHelpFile, placed under that box, and a pick there fills the code and its description.
 * Clicking a discount cell floats txtEntry over it, and Enter writes the amount, recomputes the
 * totals and moves down a row. Save first takes any amount still typed, refuses a zero total, then
 * calls the save procedure once for each grid row.
 */
#include "discounts/frmComputeDiscount.h"

#include "app/program_state.h"
#include "app/session.h"
#include "base/typed_amount.h"
#include "db/connection.h"
#include "discounts/discount_form_rules.h"
#include "discounts/inpatient_admission.h"
#include "ui/bound_grid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace discounts {

namespace {

// Column numbers of grdDetails. Column 0 is given width 0 and row 0 is the fixed header, so data
// rows start at 1.
constexpr int kCodeCol = 1;
constexpr int kAmountCol = 3;
constexpr int kDiscountCol = 4;
// The editor sits 20 twips inside the cell each way.
constexpr int kEditorInset = (20 + ui::kTwipsPerPixel - 1) / ui::kTwipsPerPixel;

// True only for a key press of Return or keypad Enter. Any other event, including a key release,
// gives false.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Builds the layout and wires the events, but reads no data until the first show. Description
// boxes 1 and 3 are disabled because only a pick in the list fills them.
frmComputeDiscount::frmComputeDiscount(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmComputeDiscount"));
    setWindowTitle(QStringLiteral("Discount Computation"));
    for (int i = 0; i < 4; ++i)
        txtDiscountType[i] = ui::named(new QLineEdit(this), QStringLiteral("txtDiscountType"), i);
    txtDiscountType[1]->setEnabled(false);
    txtDiscountType[3]->setEnabled(false);
    auto* codes = new QGridLayout;
    const QStringList labels{QStringLiteral("Discount Type"), QStringLiteral("Description"),
                             QStringLiteral("Discount Level"), QStringLiteral("Description")};
    for (int i = 0; i < 4; ++i) {
        // Places two label/box pairs on each row: i = 0..3 lands on rows 0, 0, 1, 1, in columns
        // 0/1, 2/3, 0/1, 2/3.
        codes->addWidget(new QLabel(labels[i], this), i / 2, (i % 2) * 2);
        codes->addWidget(txtDiscountType[i], i / 2, (i % 2) * 2 + 1);
    }
    codes->setColumnStretch(3, 1);

    auto* basis = new QGroupBox(QStringLiteral("Basis of Discount"), this);
    optPercentage = ui::named(new QRadioButton(QStringLiteral("Percentage"), basis),
                              QStringLiteral("optPercentage"));
    optAmount =
        ui::named(new QRadioButton(QStringLiteral("Amount"), basis), QStringLiteral("optAmount"));
    auto* basisLayout = new QHBoxLayout(basis);
    basisLayout->addWidget(optPercentage);
    basisLayout->addWidget(optAmount);

    auto* details = new QGroupBox(QStringLiteral("Details"), this);
    grdDetails = ui::named(new ui::BoundGrid(details), QStringLiteral("grdDetails"));
    (new QVBoxLayout(details))->addWidget(grdDetails);
    // The single cell editor is a child of the dialog, not of the grid, and stays hidden until a
    // discount cell is opened.
    txtEntry = ui::named(new QLineEdit(this), QStringLiteral("txtEntry"));
    txtEntry->hide();
    // The pick list floats as a child of the dialog and stays hidden until a code box asks for it.
    // Whole rows are selected so a click or Enter takes the highlighted row.
    grdHelpFile = ui::named(new ui::BoundGrid(this), QStringLiteral("grdHelpFile"));
    grdHelpFile->setFixedRows(0);
    grdHelpFile->setFixedCols(0);
    grdHelpFile->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHelpFile->hide();

    txtTotalCharges = ui::named(new QLineEdit(this), QStringLiteral("txtTotalCharges"));
    txtTotalDiscount = ui::named(new QLineEdit(this), QStringLiteral("txtTotalDiscount"));
    for (QLineEdit* total : {txtTotalCharges, txtTotalDiscount}) {
        total->setReadOnly(true);
        total->setAlignment(Qt::AlignRight);
    }
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Grand Total:"), this));
    totals->addWidget(txtTotalCharges);
    totals->addWidget(txtTotalDiscount);

    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSave"));
    cmdClose =
        ui::named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Click Save button or Press ALT + S to save any "
                                                "changes. Click Close  or Press ALT + C to close "
                                                "form."),
                                 this),
                      1);
    // Auto-default is off so Enter in a box never becomes a press of Save or Close.
    for (QPushButton* b : {cmdSave, cmdClose}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(codes);
    layout->addWidget(basis);
    layout->addWidget(details, 1);
    layout->addLayout(totals);
    layout->addLayout(bottom);
    resize(640, 480);

    // Enter in the code boxes, the pick list and the cell editor is caught by eventFilter, not by
    // the widgets themselves.
    for (QLineEdit* box : txtDiscountType)
        box->installEventFilter(this);
    txtEntry->installEventFilter(this);
    grdHelpFile->installEventFilter(this);
    connect(grdHelpFile, &QTableWidget::cellClicked, this,
            [this] { ui::guarded([this] { grdHelpFile_Click(); }); });
    connect(grdDetails, &QTableWidget::cellClicked, this,
            [this] { ui::guarded([this] { grdDetails_Click(); }); });
    // Keeps the floating editor over its cell whenever the grid's cells move.
    connect(grdDetails, &ui::BoundGrid::cellsMoved, this, [this] { placeEntry(); });
    ui::connectGuarded(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Form_Load runs on the first show only. m_loaded is set before the call, so a load that fails is
// not tried again on a later show.
void frmComputeDiscount::showEvent(QShowEvent* event) {
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

// A deactivation while tell is running marks that the window lost activation to its own message.
// The next activation only clears that mark, so closing a message does not send the focus back to
// the type box; any other activation runs Form_Activate.
bool frmComputeDiscount::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowDeactivate && m_inPrompt)
        m_leftForPrompt = true;
    if (event->type() == QEvent::WindowActivate) {
        if (m_leftForPrompt)
            m_leftForPrompt = false;
        else
            Form_Activate();
    }
    return handled;
}

// Both floating children are placed in dialog coordinates, so each resize must move them with the
// box and cell they cover.
void frmComputeDiscount::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeList();
    placeEntry();
}

// m_inPrompt is true only while the message is up, which is the state event() checks on
// deactivation.
void frmComputeDiscount::tell(const QString& title, const QString& text, int icon) {
    m_inPrompt = true;
    ui::message(title, text, static_cast<ui::Icon>(icon));
    m_inPrompt = false;
}

void frmComputeDiscount::Form_Load() {
    // Existing discounts take precedence; the grid is filled from actual charges only when the
    // admission has none.
    const QString idNum = openAdmission().idNum();
    db::Recordset lines = app::session().call(
        QStringLiteral("Billing..sp_Billing_GetPatientExistingDiscount"), {idNum});
    if (lines.eof())
        lines = app::session().call(QStringLiteral("Billing..sp_Billing_GetPatientActualCharges"),
                                    {idNum});
    Set_GridDetails(lines);
    Recompute_Totals();
    // No cell is open after loading. Row 0 is the header, so an intEditRow of 0 means nothing is
    // open.
    intEditRow = 0;
    intEditCol = 0;
}

void frmComputeDiscount::Form_Activate() {
    txtDiscountType[0]->setFocus();
}

void frmComputeDiscount::Set_GridDetails(const db::Recordset& lines) {
    // Widths are in twips. Column 0 gets width 0 and is not seen, and the amount and discount
    // columns are right aligned.
    grdDetails->setFixedRows(1);
    grdDetails->setFixedCols(1);
    grdDetails->setCols(5);
    grdDetails->bind(lines);
    const int widths[] = {0, 1000, 3000, 1350, 1350};
    for (int c = 0; c < 5; ++c)
        grdDetails->setColWidth(c, widths[c]);
    grdDetails->setColumnAlignment(kAmountCol, ui::TallyGrid::Right);
    grdDetails->setColumnAlignment(kDiscountCol, ui::TallyGrid::Right);
}

// The list has no fixed row or column. Column 0 is hidden at width 0, column 1 holds the text
// later cut into code and description, and the first row starts current.
void frmComputeDiscount::Set_Grid(const db::Recordset& list) {
    grdHelpFile->setFixedRows(0);
    grdHelpFile->setFixedCols(0);
    grdHelpFile->setCols(2);
    grdHelpFile->bind(list);
    grdHelpFile->setColWidth(0, 0);
    grdHelpFile->setColWidth(1, 6000);
    grdHelpFile->setCurrentCell(0, 1);
}

bool frmComputeDiscount::eventFilter(QObject* watched, QEvent* event) {
    // Enter is consumed after its handler runs, so it reaches neither the widget nor the dialog;
    // every other event goes on to QDialog.
    if (isEnter(event)) {
        for (int i = 0; i < 4; ++i)
            if (watched == txtDiscountType[i]) {
                ui::guarded([=, this] { txtDiscountType_Enter(i); });
                return true;
            }
        if (watched == grdHelpFile) {
            ui::guarded([this] { grdHelpFile_Click(); });
            return true;
        }
        if (watched == txtEntry) {
            ui::guarded([this] { txtEntry_Enter(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// An empty list is not offered: the focus stays in the code box.
void frmComputeDiscount::txtDiscountType_Enter(int index) {
    // intListMode records which box asked, so grdHelpFile_Click knows whether a type or a level
    // was picked.
    if (index == 0) {
        intListMode = 1;
        const db::Recordset types = app::session().call(
            QStringLiteral("Billing..sp_Billing_DiscType"), {QStringLiteral("1"), QString()});
        if (types.eof())
            return;
        showListUnder(txtDiscountType[0], types);
    } else if (index == 2) {
        // Levels are requested for the type code now in box 0, so a level can only follow a type.
        intListMode = 2;
        const db::Recordset levels =
            app::session().call(QStringLiteral("Billing..sp_Billing_DiscType"),
                                {QStringLiteral("2"), txtDiscountType[0]->text()});
        // When the type has no level, the user is told and sent straight to the basis choice.
        if (levels.eof()) {
            tell(QStringLiteral("Information"),
                 QStringLiteral("No Discount Level for the choosen Discount Type."),
                 int(ui::Icon::Information));
            optPercentage->setFocus();
            return;
        }
        showListUnder(txtDiscountType[2], levels);
    }
}

void frmComputeDiscount::showListUnder(QLineEdit* box, const db::Recordset& list) {
    m_listUnder = box;
    grdHelpFile->show();
    Set_Grid(list);
    placeList();
    grdHelpFile->setFocus();
}

// Does nothing until a list has been shown under some box, and nothing while the list is hidden.
void frmComputeDiscount::placeList() {
    if (!m_listUnder || grdHelpFile->isHidden())
        return;
    const QRect box = m_listUnder->geometry();
    // Width fits the 6000-twip text column plus the frame and 4 pixels. Height is capped at 8
    // rows, so a 12-row list shows 8 rows and scrolls, while a 3-row list shows 3.
    const int width = 6000 / ui::kTwipsPerPixel + 2 * grdHelpFile->frameWidth() + 4;
    const int rows = qMin(grdHelpFile->rows(), 8);
    const int height = rows * grdHelpFile->verticalHeader()->defaultSectionSize() +
                       2 * grdHelpFile->frameWidth() + 2;
    // Sits directly below the box and is raised above any controls it overlaps.
    grdHelpFile->setGeometry(box.left(), box.bottom() + 1, width, height);
    grdHelpFile->raise();
}

void frmComputeDiscount::grdHelpFile_Click() {
    // With no current row, row 0 is taken.
    const int row = qMax(0, grdHelpFile->currentRow());
    const QString picked = grdHelpFile->text(row, 1);
    if (intListMode == 1) {
        const CodeText type = cutTypeText(picked);
        txtDiscountType[0]->setText(type.code);
        txtDiscountType[1]->setText(type.description);
        // Focus moves to the next step: the level box after a type, the basis choice after a
        // level.
        txtDiscountType[2]->setFocus();
    } else if (intListMode == 2) {
        const CodeText level = cutLevelText(picked);
        txtDiscountType[2]->setText(level.code);
        txtDiscountType[3]->setText(level.description);
        optPercentage->setFocus();
    }
    grdHelpFile->hide();
}

void frmComputeDiscount::grdDetails_Click() {
    // A cell left open by an earlier click is written back first, but only while its row still
    // exists in the grid.
    if (intEditRow != 0 && intEditRow < grdDetails->rows())
        grdDetails->setText(intEditRow, intEditCol, lineAmountText(txtEntry->text()));
    const int row = grdDetails->currentRow();
    // Only the discount column of a data row opens the editor; a click on any other cell closes
    // it.
    if (grdDetails->currentColumn() == kDiscountCol && row >= 1)
        PutTextBox(row, kDiscountCol);
    else
        txtEntry->hide();
}

// Records the open cell, makes it current and scrolls to it, then covers it with the editor
// showing its text selected, so typing replaces that text.
void frmComputeDiscount::PutTextBox(int row, int column) {
    intEditRow = row;
    intEditCol = column;
    grdDetails->setCurrentCell(row, column);
    grdDetails->scrollToItem(grdDetails->item(row, column));
    txtEntry->setText(grdDetails->text(row, column));
    txtEntry->selectAll();
    txtEntry->show();
    placeEntry();
    txtEntry->setFocus();
    Recompute_Totals();
}

void frmComputeDiscount::placeEntry() {
    if (txtEntry->isHidden() || intEditRow == 0)
        return;
    // txtEntry belongs to the dialog while grdDetails sits inside the Details box, so the
    // rectangle is shifted by that box's position within the dialog.
    QRect cell = grdDetails->cellGeometry(intEditRow, intEditCol);
    if (grdDetails->parentWidget() != this)
        cell.translate(grdDetails->parentWidget()->mapTo(this, QPoint(0, 0)));
    // Only the width and height shrink by kEditorInset, and the top-left corner stays on the cell.
    // At 15 twips per pixel, for example, (20 + 14) / 15 gives 2 pixels.
    cell.setSize(cell.size() - QSize(kEditorInset, kEditorInset));
    txtEntry->setGeometry(cell);
    txtEntry->raise();
}

bool frmComputeDiscount::takeOpenEntry() {
    // A closed editor, or one whose row is gone, counts as already taken.
    if (txtEntry->isHidden() || intEditRow == 0 || intEditRow >= grdDetails->rows())
        return true;
    // A blank box counts as zero. Text that is not an amount leaves the grid and totals unchanged
    // and keeps the box open with its text selected.
    if (!base::parseAmount(txtEntry->text(), {.blankIsZero = true})) {
        tell(QString(), base::amountRefusedMessage(), int(ui::Icon::Critical));
        txtEntry->setFocus();
        txtEntry->selectAll();
        return false;
    }
    grdDetails->setText(intEditRow, intEditCol, lineAmountText(txtEntry->text()));
    Recompute_Totals();
    return true;
}

void frmComputeDiscount::txtEntry_Enter() {
    // Reads the grid's current cell, which PutTextBox set to the open cell.
    const int row = grdDetails->currentRow();
    const int column = grdDetails->currentColumn();
    if (row < 1 || !takeOpenEntry())
        return;
    // Moves down one row, wrapping to the first. With rows() at 4 (the header plus three lines),
    // Enter on row 3 opens row 1.
    const int next = row + 1 >= grdDetails->rows() ? 1 : row + 1;
    PutTextBox(next, column);
}

// Cells that hold no number count 0.
void frmComputeDiscount::Recompute_Totals() {
    // Collects each data row's amount and discount text; lineTotals sums them into the two
    // formatted totals.
    QVector<QStringList> lines;
    for (int r = 1; r < grdDetails->rows(); ++r)
        lines.push_back({grdDetails->text(r, kAmountCol), grdDetails->text(r, kDiscountCol)});
    const LineTotals totals = lineTotals(lines);
    txtTotalCharges->setText(totals.charges);
    txtTotalDiscount->setText(totals.discount);
}

// The check runs on the displayed total text, so that text must be current. cmdSave_Click takes
// the open entry first, and that recomputes the total.
bool frmComputeDiscount::Validate_Discount() {
    if (discountTotalAccepted(txtTotalDiscount->text()))
        return true;
    tell(QStringLiteral("Message"), QStringLiteral("Cannot save zero(0) discount."),
         int(ui::Icon::None));
    return false;
}

// Every line is stored, or none: a failure is shown by the shared guard.
void frmComputeDiscount::cmdSave_Click() {
    // The open entry goes in first, so its amount is validated and counted in the total checked
    // next.
    if (!takeOpenEntry() || !Validate_Discount())
        return;
    const QString idNum = openAdmission().idNum();
    const QString room = openAdmission().room();
    const QString type = txtDiscountType[0]->text();
    const QString typeName = txtDiscountType[1]->text().trimmed();
    const QString basis = basisArgument(optPercentage->isChecked());
    db::Connection& session = app::session();
    // Each row's call runs inside this transaction. Commit is reached only when every call
    // returns; an exception from any call leaves the method before it.
    auto tx = session.transaction();
    // One call per data row, including rows whose discount is zero. The amounts pass through
    // savedNumber and are sent as doubles.
    for (int r = 1; r < grdDetails->rows(); ++r)
        session.call(QStringLiteral("Billing..sp_Billing_Save_ComputedDiscount"),
                     {idNum, type, grdDetails->text(r, kCodeCol), 0,
                      savedNumber(grdDetails->text(r, kAmountCol)).toDouble(),
                      savedNumber(grdDetails->text(r, kDiscountCol)).toDouble(), app::gEmployeeCode,
                      room, typeName, basis, QStringLiteral("1")});
    tx.commit();
}

} // namespace discounts
