/*
 * Shows an admission's clinical charges with their old amount, new-room amount and difference, and
 * posts those differences through MaintenanceStore. The caller sets the properties before showing
 * the window. On its first show, Form_Load fills the boxes from those properties and from the
 * latest stored transfer, then loads two grids: the charges and the processing trail. LoadGrdInfo
 * also keeps the total difference and the any-total flag that cmdSave_Click checks before posting.
 * Save, Save/Print and Revoke each end by reloading the grids, so the window shows what is stored
 * afterwards. Print runs the save first and stops only when m_saveFailed says the posting threw.
 */
#include "accounts/frmRoomTransfer.h"

#include "accounts/maintenance_rules.h"
#include "accounts/maintenance_store.h"
#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "report/report_service.h"
#include "ui/bound_grid.h"
#include "ui/busy_cursor.h"
#include "ui/cell_values.h"
#include "ui/column_widths.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Strips leading spaces only, so "  301 " becomes "301 "; tabs and trailing spaces are kept. Room
// numbers are passed to the store in this form.
QString ltrim(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

// Formats a field in the Amount style; it is used for the old, new and difference columns of the
// charges grid.
QString amountText(const QVariant& value) {
    return ui::shownText(value, ui::Shown::Amount);
}

// Builds a sunken, right-aligned panel for one total. Its minimum width is 1500 twips, converted
// to pixels, so a large amount is not clipped.
QLabel* totalLabel(const char* name) {
    auto* label = ui::named(new QLabel, QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(1500 / ui::kTwipsPerPixel);
    return label;
}

} // namespace

// Builds the widgets and lays them out. Every widget gets its object name through ui::named.
frmRoomTransfer::frmRoomTransfer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRoomTransfer"));
    setWindowTitle(QStringLiteral("Recompute Clinical Charges  (Room Transfer)"));
    const auto edit = [](const char* name) {
        return ui::named(new QLineEdit, QString::fromLatin1(name));
    };
    txtIDNum = edit("txtIDNum");
    txtHospNum = edit("txtHospNum");
    txtLastName = edit("txtLastName");
    txtFirstName = edit("txtFirstName");
    txtMiddleName = edit("txtMiddleName");
    txtOldRoom = edit("txtOldRoom");
    txtNewRoom = edit("txtNewRoom");
    lblDateTransferred = ui::named(new QLabel, "lblDateTransferred");
    grdCharges = ui::named(new ui::ctlGrid(this), "grdCharges");
    lblTotalAmountOld = totalLabel("lblTotalAmountOld");
    lblTotalAmountNew = totalLabel("lblTotalAmountNew");
    lblTotalDiff = totalLabel("lblTotalDiff");
    grdTrail = ui::named(new ui::BoundGrid(this), "grdTrail");
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save   ")), "cmdSave");
    cmdPrint = ui::named(new QPushButton(QStringLiteral("&Save/Print")), "cmdPrint");
    cmdRevoke = ui::named(new QPushButton(QStringLiteral("Revoke Computation")), "cmdRevoke");
    cmdCancel = ui::named(new QPushButton(QStringLiteral("&Exit")), "cmdCancel");
    // None of the buttons becomes the dialog's default, so Enter in a box presses none of them.
    for (QPushButton* button : {cmdSave, cmdPrint, cmdRevoke, cmdCancel}) {
        button->setFlat(true);
        button->setAutoDefault(false);
    }

    auto* admission = new QGroupBox(QStringLiteral("Admission Info"));
    auto* a = new QGridLayout(admission);
    const auto field = [](QGridLayout* grid, int row, const char* caption, QWidget* widget) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
        grid->addWidget(widget, row, 1);
    };
    field(a, 0, "Adm. #", txtIDNum);
    field(a, 1, "Hosp. #", txtHospNum);
    field(a, 2, "Last Name", txtLastName);
    field(a, 3, "First Name", txtFirstName);
    field(a, 4, "Middle Name", txtMiddleName);
    auto* transfer = new QGroupBox(QStringLiteral("Room Transfer"));
    auto* t = new QGridLayout(transfer);
    field(t, 0, "Old Room #", txtOldRoom);
    field(t, 1, "New Room #", txtNewRoom);
    field(t, 2, "Date and Time Transferred", lblDateTransferred);
    auto* top = new QHBoxLayout;
    top->addWidget(admission);
    top->addWidget(transfer);

    auto* charges = new QGroupBox(QStringLiteral("Posted Clinical Charges before Room Transfer"));
    auto* c = new QVBoxLayout(charges);
    c->addWidget(grdCharges, 1);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total Amount (Old Room):")));
    totals->addWidget(lblTotalAmountOld);
    totals->addWidget(new QLabel(QStringLiteral("Total Amount (New Room):")));
    totals->addWidget(lblTotalAmountNew);
    totals->addWidget(new QLabel(QStringLiteral("Total Difference:")));
    totals->addWidget(lblTotalDiff);
    c->addLayout(totals);
    auto* trail = new QGroupBox(QStringLiteral("PROCESSING TRAIL"));
    auto* tr = new QVBoxLayout(trail);
    tr->addWidget(grdTrail);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdSave, cmdPrint, cmdRevoke, cmdCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The charges group gets twice the spare height the trail does, by the stretch factors 2 and
    // 1.
    layout->addWidget(charges, 2);
    layout->addWidget(trail, 1);
    layout->addLayout(buttons);
    resize(14000 / ui::kTwipsPerPixel, 9500 / ui::kTwipsPerPixel);

    // Each click runs inside ui::guarded, so an exception from a handler stops there and does not
    // leave the slot; Exit only closes the window.
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSave_Click(); }); });
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdPrint_Click(); }); });
    connect(cmdRevoke, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdRevoke_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
}

// Form_Load runs on the first show only; a later show of the same window keeps what is on screen.
void frmRoomTransfer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

// Boxes are cleared before they are filled, so a property left unset shows blank. The old room and
// the transfer time come only from the latest stored transfer; with none recorded, both stay
// blank.
void frmRoomTransfer::Form_Load() {
    for (QLineEdit* box :
         {txtIDNum, txtHospNum, txtLastName, txtFirstName, txtMiddleName, txtOldRoom, txtNewRoom})
        box->clear();
    for (QLabel* label : {lblDateTransferred, lblTotalAmountOld, lblTotalAmountNew, lblTotalDiff})
        label->clear();
    txtIDNum->setText(m_idNum);
    txtHospNum->setText(m_hospNum);
    txtLastName->setText(m_lastName);
    txtFirstName->setText(m_firstName);
    txtMiddleName->setText(m_middleName);
    txtNewRoom->setText(m_newRoom);
    if (const auto latest = MaintenanceStore(app::session()).latestTransfer(m_idNum)) {
        txtOldRoom->setText(latest->oldRoomId);
        lblDateTransferred->setText(
            base::formatDateTime(latest->transferDate, QStringLiteral("M/d/yyyy h:mm:ss AM/PM")));
    }
    LoadGrdInfo(m_idNum);
    LoadTransactionTrail(m_idNum);
}

// Rebuilds the charges grid from the stored procedure. It then recomputes the three totals, along
// with m_totalDifference and m_anyTotal, which the save reads.
void frmRoomTransfer::LoadGrdInfo(const QString& idNum) {
    const QStringList headers{"",           "Transaction Date", "RevenueID", "Reference #",
                              "Item ID",    "Description",      "Quantity",  "Amount",
                              "New Amount", "Difference"};
    const int widths[] = {250, 2300, 1000, 1500, 1000, 3500, 1000, 1500, 1500, 1500};
    // Column 0 is an unlabelled, unlocked margin; columns 1 to 9 are locked below, so their cells
    // cannot be edited.
    grdCharges->setCols(10);
    // Only this load's lines: lines of an earlier load must not be posted again.
    grdCharges->setRows(1);
    for (int col = 0; col < 10; ++col) {
        grdCharges->SetColWidth(col, widths[col]);
        grdCharges->SetText(0, col, headers[col]);
        if (col > 0)
            grdCharges->SetColumnLock(col, true);
    }
    db::Recordset rows =
        app::session().call(QStringLiteral("Billing..sp_Billing_LoadClinicalCharges"), {idNum});
    grdCharges->setRows(qMax(1, rows.recordCount()) + 1);
    for (int col = 0; col < 10; ++col)
        grdCharges->SetText(1, col, QString());
    const char* fields[] = {"TransDate", "RevenueID",   "Refnum",
                            "ItemID",    "Description", "Quantity"};
    // Totals are built from the text as shown in the grid: reference (col 3), amount (7), new
    // amount (8), difference (9) and item (4). cmdSave_Click reads the same columns.
    QVector<TransferLine> lines;
    for (int row = 1; !rows.eof(); rows.next(), ++row) {
        for (int col = 0; col < 6; ++col)
            grdCharges->SetText(row, col + 1,
                                ui::shownText(rows.field(QString::fromLatin1(fields[col]))));
        grdCharges->SetText(row, 7, amountText(rows.field("Amount")));
        grdCharges->SetText(row, 8, amountText(rows.field("NewAmount")));
        grdCharges->SetText(row, 9, amountText(rows.field("Diff")));
        lines.append({grdCharges->GetText(row, 3), grdCharges->GetText(row, 7),
                      grdCharges->GetText(row, 8), grdCharges->GetText(row, 9),
                      grdCharges->GetText(row, 4)});
    }
    // Headings, dates and amounts show whole.
    ui::widenToValues(*grdCharges->grid());
    const TransferTotals totals = transferTotals(lines);
    const QStringList texts = transferTotalTexts(totals);
    lblTotalAmountOld->setText(texts[0]);
    lblTotalAmountNew->setText(texts[1]);
    lblTotalDiff->setText(texts[2]);
    m_totalDifference = totals.difference;
    m_anyTotal = totals.any;
}

// Binds the trail grid to the procedure's rows. Widths and the amount format apply only to columns
// that the result actually has.
void frmRoomTransfer::LoadTransactionTrail(const QString& idNum) {
    grdTrail->bind(
        app::session().call(QStringLiteral("Billing..sp_Billing_LoadTransferTrail"), {idNum}));
    const int widths[] = {250, 1000, 1200, 1200, 1500, 1500, 2500, 1500};
    for (int col = 0; col < 8 && col < grdTrail->cols(); ++col)
        grdTrail->setColWidth(col, widths[col]);
    // The debit memo's amount, in the form of the charges above it.
    constexpr int amountCol = 7;
    if (amountCol < grdTrail->cols()) {
        grdTrail->setColumnAlignment(amountCol, ui::TallyGrid::Right);
        grdTrail->setColumnDecimals(amountCol, 2);
    }
    ui::widenToValues(*grdTrail);
}

// The flag is reset first, so an earlier failure, a refusal or a No answer is not later read by
// print as a failed posting.
bool frmRoomTransfer::cmdSave_Click() {
    m_saveFailed = false;
    // Posting is refused when the last load gave no total or its difference is zero.
    if (!m_anyTotal || m_totalDifference.isZero()) {
        ui::message(QStringLiteral("MESSAGE"),
                    QStringLiteral("There is no difference in Old and New Amounts. No Need to "
                                   "Upgrade Charges."),
                    ui::Icon::Information);
        return false;
    }
    if (ui::ask(app::applicationTitle(),
                QStringLiteral("Are you sure you want to update the patient's charges?")) !=
        ui::Answer::Yes)
        return false;
    // The admission number is trimmed on both sides, and the rooms are trimmed of leading spaces
    // only. Lines are reread from every grid row past the heading, in the same column order
    // LoadGrdInfo totals.
    MaintenanceStore::TransferPosting posting;
    posting.idNum = txtIDNum->text().trimmed();
    posting.oldRoom = ltrim(txtOldRoom->text());
    posting.newRoom = ltrim(txtNewRoom->text());
    posting.employeeCode = app::gCurrentUser->employeecode();
    posting.now = QDateTime::currentDateTime();
    for (int row = 1; row < grdCharges->Rows(); ++row)
        posting.lines.append({grdCharges->GetText(row, 3), grdCharges->GetText(row, 7),
                              grdCharges->GetText(row, 8), grdCharges->GetText(row, 9),
                              grdCharges->GetText(row, 4)});
    bool posted = true;
    {
        // The busy cursor is scoped to the posting alone, so the normal pointer is back before the
        // result message shows.
        const ui::BusyCursor busy;
        try {
            MaintenanceStore(app::session()).postTransfer(posting);
        } catch (const std::exception&) {
            posted = false;
        }
    }
    if (posted)
        ui::message(app::applicationTitle(), QStringLiteral("Charges successfully updated!"),
                    ui::Icon::Information);
    else
        ui::message(app::applicationTitle(),
                    QStringLiteral("An error occurred while updating the charges!"),
                    ui::Icon::Critical);
    m_saveFailed = !posted;
    // Both grids reload whether or not the posting worked, so the charges and trail reflect what
    // is now stored.
    LoadGrdInfo(m_idNum);
    LoadTransactionTrail(m_idNum);
    return posted;
}

// The save's return value is not read, only m_saveFailed. A refusal for no difference, or a No
// answer, still goes on to print; only a posting that threw stops it.
void frmRoomTransfer::cmdPrint_Click() {
    cmdSave_Click();
    // A failed posting prints nothing: the report would show the memo before it.
    if (m_saveFailed)
        return;
    LoadTransactionTrail(m_idNum);
    // Fetches the latest debit memo for the trimmed admission number, to pass as the report's last
    // value.
    const QString memo =
        MaintenanceStore(app::session()).latestDebitMemo(txtIDNum->text().trimmed());
    // Report values in order: admission number, name as "Last, First Middle", old room, new room,
    // transfer time as shown, user name, company, company address, memo.
    report::service().LoadReport(
        app::gReportPath + QStringLiteral("\\RoomUpgrade.rpt"),
        {txtIDNum->text().trimmed(),
         txtLastName->text() + QStringLiteral(", ") + txtFirstName->text() + QLatin1Char(' ') +
             txtMiddleName->text(),
         txtOldRoom->text(), txtNewRoom->text(), lblDateTransferred->text(),
         app::gCurrentUser->employeename(), app::gCompany, app::gCompanyAddress, memo});
    report::service().ShowReport(false, QStringLiteral("Room Upgrade"), false, true);
}

// Asks first; a No leaves everything untouched. The revoke sends the same trimmed room texts as
// the save, with the current user and time.
void frmRoomTransfer::cmdRevoke_Click() {
    if (ui::ask(app::applicationTitle(),
                QStringLiteral("Are you sure you want to Revoke the current update?")) !=
        ui::Answer::Yes)
        return;
    bool revoked = true;
    try {
        MaintenanceStore(app::session())
            .revokeTransfer(txtIDNum->text().trimmed(), ltrim(txtOldRoom->text()),
                            ltrim(txtNewRoom->text()), app::gCurrentUser->employeecode(),
                            QDateTime::currentDateTime());
    } catch (const std::exception&) {
        revoked = false;
    }
    if (revoked)
        ui::message(app::applicationTitle(), QStringLiteral("Update successfully Revoked!"),
                    ui::Icon::Information);
    else
        ui::message(app::applicationTitle(),
                    QStringLiteral("An error occurred while Revoking the Update!"),
                    ui::Icon::Critical);
    // The reload uses the admission number in the text box, trimmed, rather than the IDNum
    // property.
    LoadGrdInfo(txtIDNum->text().trimmed());
    LoadTransactionTrail(txtIDNum->text().trimmed());
}

} // namespace accounts
