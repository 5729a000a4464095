/*
 * Lists the special-procedure lines of one admission from a billing procedure, copies a picked row
 * into the read-only Item Information panel, and saves the edited specification back for that
 * line. Loading waits for the first show, and a later change of AdmissionNumber clears the panel
 * and reloads the list. Clicking a row fills the panel and unlocks the specification box. Saving
 * posts the text with the row's keys, then clears the panel and reloads. A LeaveCheck refuses to
 * let the box be left blank except toward Exit, and the event filter holds typed and pasted text
 * to kTypedLimit characters.
 */
#include "discounts/frmSpecialProcedures.h"

#include "app/session.h"
#include "app/text_helpers.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "discounts/leave_check.h"
#include "ui/bound_grid.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace discounts {

namespace {

// The nine column headings, in the order the search procedure's fields are bound. mshList_Click
// reads cells by these positions: 0 revenue ID, 1 ref. no., 2 amount, 3 user ID, 4 quantity, 5
// revenue name, 6 date, 7 specification, 8 request no.
const QString kFormat = QStringLiteral(" Revenue ID | Ref. No. | Amount | User ID | Quantity | "
                                       "Revenue Name | Trans. Date | Specification | Request No. ");
// Widths in kFormat's order. FormatProcedureList loops nine times over both this array and the
// headings, so the two must grow together.
constexpr int kWidths[] = {1200, 1200, 1200, 0, 800, 0, 1300, 4000, 0};

} // namespace

// The panel, the specification box and Save start disabled and stay so until a row is picked; the
// captions only display the picked row.
frmSpecialProcedures::frmSpecialProcedures(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSpecialProcedures"));
    setWindowTitle(QStringLiteral("Special Procedures / Materials Specification"));
    mshList = ui::named(new ui::BoundGrid(this), QStringLiteral("mshList"));
    mshList->setFixedCols(0);
    mshList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshList->setSelectionBehavior(QAbstractItemView::SelectRows);
    frameItem = ui::named(new QGroupBox(QStringLiteral("Item Information"), this),
                          QStringLiteral("frameItem"));
    // Each caption is a sunken label inside the group box, so it is enabled and disabled together
    // with frameItem.
    const auto caption = [this](const QString& name) {
        auto* label = ui::named(new QLabel(frameItem), name);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(90);
        return label;
    };
    lblRevenueID = caption(QStringLiteral("lblRevenueID"));
    lblRefNum = caption(QStringLiteral("lblRefNum"));
    lblTransdate = caption(QStringLiteral("lblTransdate"));
    lblRevenueName = caption(QStringLiteral("lblRevenueName"));
    lblQuantity = caption(QStringLiteral("lblQuantity"));
    lblAmount = caption(QStringLiteral("lblAmount"));
    lblAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUserID = caption(QStringLiteral("lblUserID"));
    txtSpecification = ui::named(new QLineEdit(frameItem), QStringLiteral("txtSpecification"));
    // The dialog filters this box's key presses so that typing and pasting stop at kTypedLimit
    // characters; see eventFilter.
    txtSpecification->installEventFilter(this);
    auto* grid = new QGridLayout(frameItem);
    // Puts a caption in column c and its field in c + 1. A span lets a field stretch to the right;
    // for example, row(1, 0, ..., 5) gives Revenue Name columns 1 to 5.
    const auto row = [&](int r, int c, const QString& text, QWidget* field, int span = 1) {
        grid->addWidget(new QLabel(text, frameItem), r, c);
        grid->addWidget(field, r, c + 1, 1, span);
    };
    row(0, 0, QStringLiteral("Revenue ID"), lblRevenueID);
    row(0, 2, QStringLiteral("Ref. No."), lblRefNum);
    row(0, 4, QStringLiteral("Trans. Date"), lblTransdate);
    row(1, 0, QStringLiteral("Revenue Name"), lblRevenueName, 5);
    row(2, 0, QStringLiteral("Quantity"), lblQuantity);
    row(2, 2, QStringLiteral("Amount"), lblAmount);
    row(2, 4, QStringLiteral("Encoder"), lblUserID);
    row(3, 0, QStringLiteral("Specification"), txtSpecification, 5);
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSave"));
    cmdExit = ui::named(new QPushButton(QStringLiteral("E&xit"), this), QStringLiteral("cmdExit"));
    // Neither button becomes the default, so Enter in the specification box does not press Save.
    cmdSave->setAutoDefault(false);
    cmdExit->setAutoDefault(false);
    cmdSave->setEnabled(false);
    frameItem->setEnabled(false);
    txtSpecification->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mshList, 1);
    layout->addWidget(frameItem);
    layout->addLayout(buttons);
    resize(760, 460);

    // Leaving a blank box is refused unless the focus goes to Exit, so the clerk can always close.
    // The LeaveCheck is parented to the box and is destroyed with it.
    m_specificationCheck = new LeaveCheck(txtSpecification, [this](QWidget* target) {
        return target == cmdExit || txtSpecification_Validate();
    });
    connect(mshList, &QTableWidget::cellClicked, this, [this](int r, int) { mshList_Click(r); });
    ui::connectGuarded(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { close(); });
}

// The number is always stored, but the window restarts only when it is already loaded and the
// number differs. Before the first show, Form_Load picks up the stored value.
void frmSpecialProcedures::setAdmissionNumber(const QString& value) {
    const bool changed = value != m_admissionNumber;
    m_admissionNumber = value;
    if (!m_loaded || !changed)
        return;
    // The old bill's lines must not be saved under the new number, even when it has none.
    mshList->setRows(1);
    mshList->setRows(2);
    // Clearing the panel also drops the picked ref. no. and its Tag, which Save would otherwise
    // send under the new number.
    ClearItemInformation();
    cmdSave->setEnabled(false);
    ui::guarded([this] {
        FormatProcedureList();
        LoadSpecialProcedures();
    });
}

void frmSpecialProcedures::showEvent(QShowEvent* event) {
    // m_loaded is set before Form_Load runs, so a failed load is not retried on later shows;
    // setAdmissionNumber also reads it to know the list is built.
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

void frmSpecialProcedures::Form_Load() {
    // Starts with the heading plus one blank data row; that blank row is what remains when the
    // search finds nothing.
    mshList->setRows(2);
    FormatProcedureList();
    LoadSpecialProcedures();
}

void frmSpecialProcedures::FormatProcedureList() {
    // Runs both before and after each bind in LoadSpecialProcedures, so the headings, widths and
    // two-decimal Amount column also apply to the bound rows.
    mshList->setCols(9);
    mshList->setFormatString(kFormat);
    for (int c = 0; c < 9; ++c)
        mshList->setColWidth(c, kWidths[c]);
    // Column 2 is Amount, right-aligned with two decimals.
    mshList->setColumnAlignment(2, ui::TallyGrid::Right);
    mshList->setColumnDecimals(2, 2);
    // Headings, dates and amounts show whole.
    ui::widenToValues(*mshList);
}

void frmSpecialProcedures::LoadSpecialProcedures() {
    // With no lines it returns without binding, and the grid keeps whatever rows it already had.
    const db::Recordset rows = app::session().call(
        QStringLiteral("Billing..spPars_SearchSpecialProcedures"), {m_admissionNumber});
    if (rows.eof())
        return;
    mshList->bind(rows);
    FormatProcedureList();
}

void frmSpecialProcedures::mshList_Click(int row) {
    // Skips the heading row 0 and any row at or past rows().
    if (row < 1 || row >= mshList->rows())
        return;
    // A blank specification kept the focus: the click picks nothing.
    if (txtSpecification->isEnabled() && txtSpecification->text().trimmed().isEmpty() &&
        !lblRefNum->text().isEmpty())
        return;
    mshList->setRow(row);
    cmdSave->setEnabled(true);
    lblRevenueID->setText(mshList->text(row, 0));
    lblRevenueName->setText(mshList->text(row, 5));
    lblRefNum->setText(mshList->text(row, 1));
    // The request number from column 8 rides on the label's Tag and is sent as the last argument
    // on save.
    lblRefNum->setProperty("Tag", mshList->text(row, 8));
    lblTransdate->setText(mshList->text(row, 6));
    lblQuantity->setText(mshList->text(row, 4));
    // An empty Amount cell stays empty instead of showing 0.00; otherwise the value is shown with
    // separators and two decimals, for example 1234.5 as 1,234.50.
    lblAmount->setText(mshList->text(row, 2).isEmpty()
                           ? QString()
                           : base::formatNumber(app::ToDouble(mshList->text(row, 2)),
                                                QStringLiteral("#,##0.00")));
    lblUserID->setText(mshList->text(row, 3));
    txtSpecification->setText(mshList->text(row, 7));
    txtSpecification->setEnabled(true);
    frameItem->setEnabled(true);
    // Giving the box the focus lets the LeaveCheck watch the next move out of it.
    txtSpecification->setFocus();
}

bool frmSpecialProcedures::txtSpecification_Validate() {
    // Whitespace alone counts as blank; the warning then shows and false refuses the move.
    if (!txtSpecification->text().trimmed().isEmpty())
        return true;
    ui::message(QStringLiteral("Warning"), QStringLiteral("Blank specification is not allowed."),
                ui::Icon::Critical);
    return false;
}

void frmSpecialProcedures::cmdSave_Click() {
    // Reached by its access key the focus has not left the box: its check runs first.
    if (QApplication::focusWidget() == txtSpecification && !m_specificationCheck->run(cmdSave))
        return;
    const QString specification = txtSpecification->text().trimmed();
    // The trimmed text is what gets stored. If no row is picked (empty ref. no.) or the text is
    // blank, the click does nothing.
    if (specification.isEmpty() || lblRefNum->text().isEmpty())
        return;
    // The amount is read back from the label's formatted text rather than from the grid, and the
    // request number comes from the Tag.
    app::session().call(QStringLiteral("Billing..spPars_SaveSpecialProcedureSpecification"),
                        {m_admissionNumber, lblRefNum->text(), specification,
                         lblRevenueID->text(), app::ToDouble(lblAmount->text()),
                         lblRefNum->property("Tag").toString()});
    ui::message(QStringLiteral("Message"), QStringLiteral("Specification is successfully saved."),
                ui::Icon::Information);
    // The reload shows the stored specification; Save stays disabled until the next pick.
    ClearItemInformation();
    FormatProcedureList();
    LoadSpecialProcedures();
    cmdSave->setEnabled(false);
}

void frmSpecialProcedures::ClearItemInformation() {
    for (QLabel* label : {lblRevenueID, lblRefNum, lblTransdate, lblRevenueName, lblQuantity,
                          lblAmount, lblUserID})
        label->clear();
    // Clears the request number too, so a stale one cannot be sent with a later save.
    lblRefNum->setProperty("Tag", QString());
    txtSpecification->clear();
    txtSpecification->setEnabled(false);
    frameItem->setEnabled(false);
}

bool frmSpecialProcedures::eventFilter(QObject* watched, QEvent* event) {
    // The limit holds for typing and pasting only: a longer text from the list stays whole.
    if (watched == txtSpecification && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QString typed = key->text();
        // For the paste shortcut, the whole clipboard text counts as typed.
        if (key->matches(QKeySequence::Paste))
            typed = QApplication::clipboard()->text();
        else if (typed.isEmpty() || !typed.at(0).isPrint())
            return QDialog::eventFilter(watched, event);
        // Room left once the selection is replaced: 48 characters with 3 selected leaves 50 - 48 +
        // 3 = 5.
        const int room = kTypedLimit - int(txtSpecification->text().size()) +
                         int(txtSpecification->selectedText().size());
        // Printable typing that fits goes to the box normally. A paste is always handled here, so
        // its text can be cut to fit.
        if (typed.size() <= room && !key->matches(QKeySequence::Paste))
            return QDialog::eventFilter(watched, event);
        // Inserts only the first room characters over the selection and swallows the key. With no
        // room, or a negative one when a longer text came from the list, nothing is inserted.
        if (room > 0)
            txtSpecification->insert(typed.left(room));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace discounts
