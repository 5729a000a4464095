/*
 * Builds the Transaction Entry page that both workspaces share. It holds the settings for each
 * kind of page, the widgets and their click handlers, and the ChargeEntryHost callbacks that the
 * grid calls back into. All bill state lives outside the page, in the window's AdmissionState and
 * header boxes, and is read through TransactionEntryWindow at the moment it is needed. Commands
 * that change the bill are wired through connectPosting, which refuses them once the header shows
 * a billing date. A successful save or doctor deletion ends the same way: both bill buttons are
 * enabled, BillMode is cleared, the grid is emptied and page 0 is shown.
 */
#include "workspace/entry_page.h"

#include "app/application_title.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_opener.h"
#include "db/connection.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "workspace/admission_state.h"
#include "workspace/bill_windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace workspace {

namespace {

using Box = TransactionEntryWindow::HeaderBox;

// Shown by connectPosting on a refused command and returned by closedBillMessage, so both say the
// same thing.
const QString kClosedBill = QStringLiteral("The patient's account was already closed (BILLED). "
                                           "Use the RECALL option to adjust transactions.");

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    return ui::named(new QPushButton(caption, parent), name);
}

} // namespace

// The defaults of EntryPageSettings are the in-patient page.
EntryPageSettings inPatientEntryPage() {
    return {};
}

// Differs from the in-patient page only in two grid settings and in placing the slip prefix after
// the number.
EntryPageSettings secondInPatientEntryPage() {
    EntryPageSettings s;
    s.grid.docNumNoValueItemised = false;
    s.grid.doctorsShareBeforeAsking = QString();
    s.posting.slipPrefixPlace = PrefixPlace::After;
    return s;
}

// Uses the visit grid and visit posting, skips paid doctors instead of stopping, captions the row
// button "Delete" and writes no remarks to the log.
EntryPageSettings outPatientEntryPage() {
    EntryPageSettings s;
    s.grid = visitEntryGrid();
    s.posting = visitPosting();
    s.feeDeletion = outPatientFeeDeletion();
    s.deleteRowCaption = QStringLiteral("Delete");
    s.auditRemarks = false;
    return s;
}

// Starts from the out-patient page and changes only the grid.
EntryPageSettings secondOutPatientEntryPage() {
    EntryPageSettings s = outPatientEntryPage();
    s.grid.rowCount = 16;
    s.grid.emptyWithItemsByKind = true;
    return s;
}

QString closedBillMessage() {
    return kClosedBill;
}

// Only the first matching row is read. A row whose revenue code has no item name still counts as
// found: it gives an empty name, not nullopt, so the discount window stays blocked.
std::optional<QString> autoDiscountName(const QString& idNum) {
    db::Recordset found =
        app::session().query("SELECT A.RevenueID, B.ItemName FROM billing..tbbillseniordiscount A "
                             "LEFT JOIN BUILD_FILE..tbcorevenuecode B ON B.RevenueID = A.RevenueID "
                             "WHERE A.IDNum = ? AND A.ControlNum LIKE 'D%' LIMIT 1",
                             {idNum});
    if (found.eof())
        return std::nullopt;
    // The name of a code without an item name is unknown: nothing is shown for it.
    if (found.isNull(QStringLiteral("RevenueID")) || found.isNull(QStringLiteral("ItemName")))
        return QString();
    // For example, RevenueID "R12" with ItemName "SENIOR" gives "R12-SENIOR".
    return found.text(QStringLiteral("RevenueID")) + QLatin1Char('-') +
           found.text(QStringLiteral("ItemName"));
}

EntryPage::EntryPage(TransactionEntryWindow& window, const EntryPageSettings& settings,
                     QWidget* parent)
    : QWidget(parent), m_window(window), m_settings(settings) {
    setObjectName(QStringLiteral("FraOptions_2"));
    // The grid is handed this page as its host, so it reads bill state and reports back through
    // the overrides below.
    grid = new ChargeEntryGrid(*this, settings.grid, this);
    lblMode = ui::named(new QLabel(this), QStringLiteral("Label1"), 1);
    txtGross = ui::named(new QLineEdit(this), QStringLiteral("txtGross"));
    txtGross->setReadOnly(true);
    txtGross->setAlignment(Qt::AlignRight);
    cmdUpdateBill = button(QStringLiteral("&Save"), QStringLiteral("cmdUpdateBill"), this);
    cmdCancel = button(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    cmdDeleteRow = button(settings.deleteRowCaption, QStringLiteral("cmdDeleteRow"), this);
    cmdDiscount = button(QStringLiteral("Compute &Discount"), QStringLiteral("cmdDiscount"), this);
    cmdDeleteDoctor = button(QStringLiteral("Delete &Medical Transaction"),
                             QStringLiteral("cmdDeleteDoctor"), this);
    // Stays disabled until the grid reports a doctor line through doctorLineEntered. Every delete
    // attempt and every cancel disables it again.
    cmdDeleteDoctor->setEnabled(false);

    // Save, delete row and delete doctor change the bill, so they go through the closed-bill
    // check. Cancel changes nothing, so it works on a closed bill too.
    connectPosting(cmdUpdateBill, [this] { cmdUpdateBill_Click(); });
    ui::connectGuarded(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connectPosting(cmdDeleteRow, [this] { cmdDeleteRow_Click(); });
    connectPosting(cmdDeleteDoctor, [this] { cmdDeleteDoctor_Click(); });
}

void EntryPage::connectPosting(QPushButton* command, std::function<void()> handler) {
    // The closed-bill check runs on each click rather than when the command is wired, so a bill
    // closed after the page was built is still refused.
    ui::connectGuarded(command, &QPushButton::clicked, this, [this, handler = std::move(handler)] {
        if (billClosed()) {
            ui::message(QStringLiteral("Notification"), kClosedBill, ui::Icon::None);
            return;
        }
        handler();
    });
}

bool EntryPage::billClosed() const {
    // Any non-blank billing date means the bill is closed; a box holding only spaces counts as
    // open.
    return !m_window.headerText(Box::BillingDate).trimmed().isEmpty();
}

void EntryPage::remark(const QString& text) const {
    if (m_settings.auditRemarks)
        app::gPatients.Update_LogFile(app::gEmployeeCode, text);
}

void EntryPage::beginEntry() {
    // Lines typed before and left unsaved (the page was left for another) go only with the
    // clerk's leave; kept, the entry goes on with them.
    if (!dropTypedLines()) {
        grid->setEntryEnabled(true);
        return;
    }
    // Save stays disabled until the grid calls enableSave, and the cursor starts on row 1, the
    // first entry line.
    grid->clearLines();
    grid->InitEntryGrid();
    grid->setEntryEnabled(true);
    grid->LastDocNum.clear();
    cmdUpdateBill->setEnabled(false);
    grid->setCurrentCell(1, colDeptCode);
    grid->EnterCell();
}

void EntryPage::cmdUpdateBill_Click() {
    AdmissionState& state = m_window.entryState();
    // The remark is written before validation, so failed attempts are logged as well.
    remark(QStringLiteral("Click Save (Transaction Entry Tab);"));
    if (!grid->ValidateEntryAmounts())
        return;
    // The account is built from the window state at click time; the original room and the current
    // room are both taken from the header.
    PostingAccount account{state.AdmissionNumber,
                           state.HospNum,
                           app::gEmployeeCode,
                           m_window.headerText(Box::OriginalRoom),
                           m_window.headerText(Box::Room),
                           grid->WithDoctorsShare};
    // Told, or offered again while another workstation holds the data, like every save;
    // nothing was posted on failure, and the lines and the mode stay for another try.
    if (!ui::guarded([&] {
            ui::BusyCursor busy;
            SaveTransactionEntries(state.BillMode, account, grid->lines(), m_settings.posting);
        }))
        return;
    // After a save both bill buttons are enabled outright, unlike Cancel, which restores them by
    // the user's rights.
    ui::message(QStringLiteral("Notification"), QStringLiteral("Data has been successfully saved!"),
                ui::Icon::Information);
    m_window.setBillButtonsEnabled(true, true);
    state.BillMode.clear();
    grid->clearLines();
    m_window.SelectPage(0);
}

// With nothing typed, this returns true without asking. The default answer is No, so pressing
// Enter keeps the lines.
bool EntryPage::dropTypedLines() {
    if (!grid->hasTypedLines())
        return true;
    if (ui::ask(app::applicationTitle(), QStringLiteral("Discard the lines not yet saved?"),
                ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) != ui::Answer::Yes)
        return false;
    grid->clearLines();
    return true;
}

void EntryPage::cmdCancel_Click() {
    remark(QStringLiteral("Click Cancel (Transaction Entry Tab);"));
    if (!dropTypedLines())
        return;
    // Gives the bill buttons back according to the user's rights, then drops the mode and the
    // lines.
    m_window.setBillButtonsEnabled(app::gAllowUpdateBill, app::gAllowAdjustBill);
    m_window.entryState().BillMode.clear();
    grid->clearLines();
    cmdDeleteDoctor->setEnabled(false);
    m_window.SelectPage(0);
}

void EntryPage::cmdDeleteRow_Click() {
    grid->DeleteRow();
}

void EntryPage::cmdDeleteDoctor_Click() {
    remark(QStringLiteral("Click Delete Medical Transaction (Transaction Entry Tab);"));
    // The default answer is No, so pressing Enter deletes nothing.
    if (ui::ask(QStringLiteral("Warning!"),
                QStringLiteral("This action cannot be undone. Are you sure?"), ui::Buttons::YesNo,
                ui::Icon::Critical, ui::Answer::No) != ui::Answer::Yes)
        return;
    AdmissionState& state = m_window.entryState();
    // DeleteDoctorTransactions has already shown any error or paid-doctor warning. A false result
    // also adds "No Record was deleted", including after a stopped run.
    if (!DeleteDoctorTransactions(app::session(), state.AdmissionNumber, grid->lines(),
                                  m_settings.feeDeletion)) {
        ui::message(QString(), QStringLiteral("No Record was deleted."), ui::Icon::None);
        cmdDeleteDoctor->setEnabled(false);
        return;
    }
    ui::message(QString(), QStringLiteral("Medical Transaction(s) has successfully been deleted."),
                ui::Icon::None);
    m_window.setBillButtonsEnabled(true, true);
    cmdDeleteDoctor->setEnabled(false);
    state.BillMode.clear();
    grid->clearLines();
    m_window.SelectPage(0);
}

bool EntryPage::autoDiscountFound() {
    // The IDNum box is trimmed before the lookup.
    const auto discount = autoDiscountName(m_window.headerText(Box::IDNum).trimmed());
    if (!discount)
        return false;
    ui::message(QString(),
                QStringLiteral("Auto Discount for ") + *discount +
                    QStringLiteral(" computation found. Please cancel the first discount and try "
                                   "again."),
                ui::Icon::None);
    return true;
}

void EntryPage::openDiscountWindow(std::optional<bool> perItemVisible) {
    // The automatic discount is checked only when the filter setting equals 1; with any other
    // value the window opens regardless.
    if (app::gActivateBillingAutoDiscountFilter == 1 && autoDiscountFound())
        return;
    app::WindowProperties properties{{"IDNum", m_window.headerText(Box::IDNum)},
                                     {"HospNum", m_window.headerText(Box::HospNum)},
                                     {"RoomNo", m_window.headerText(Box::Room)},
                                     {"Account", m_window.headerText(Box::PrimaryAccount)},
                                     {"LastName", m_window.headerText(Box::LastName)},
                                     {"FirstName", m_window.headerText(Box::FirstName)},
                                     {"MiddleName", m_window.headerText(Box::MiddleName)}};
    // Left out entirely when unset, so nullopt is not passed on as false.
    if (perItemVisible)
        properties.push_back({"PerItemVisible", *perItemVisible});
    openBillWindow(QStringLiteral("frmDiscountComputation"), this, properties, app::Showing::Modal);
}

// These host accessors read the window state on each call; nothing is cached in the page.
QString EntryPage::billMode() const {
    return m_window.entryState().BillMode;
}

QString EntryPage::admissionNumber() const {
    return m_window.entryState().AdmissionNumber;
}

QString EntryPage::roomClassId() const {
    return m_window.entryState().RoomClassID;
}

base::Money EntryPage::anesthesiologyFee() const {
    return m_window.entryState().AnesthesiologyFee;
}

base::Money EntryPage::surgicalFee() const {
    return m_window.entryState().SurgicalFee;
}

QString EntryPage::roomRateText() const {
    return m_window.headerText(Box::RoomRate);
}

void EntryPage::enableSave() {
    cmdUpdateBill->setEnabled(true);
}

void EntryPage::showGross(const QString& text) {
    txtGross->setText(text);
}

// Called by the grid when a doctor line is entered; this is the only place the delete-doctor
// command is enabled.
void EntryPage::doctorLineEntered() {
    cmdDeleteDoctor->setEnabled(true);
}

} // namespace workspace
