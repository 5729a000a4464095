/*
 * Builds the in-patient billing window from a settings record that holds every difference between
 * the two generations. The constructor closes any workspace already open, then builds the header,
 * action bar and six tabbed pages, lays them out and wires the entry page, account commands,
 * statement bar, reports menu and payment notices. The admission itself loads only on the first
 * show; if it cannot load, the window and its MDI frame are deleted without showing. An accepted
 * close runs the unload once, which clears the admission numbers and the global in-patient flag
 * and unregisters the window; the destructor unregisters it again.
 */
#include "inpatient/inpatient_shell.h"

#include "inpatient/reports_menu.h"
#include "inpatient/statement_bar.h"

#include "app/patients.h"
#include "app/program_state.h"
#include "app/vip_indicator.h"
#include "inpatient/clearance_page.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/hbps_page.h"
#include "inpatient/payment_request_page.h"
#include "inpatient/transaction_entry_page.h"
#include "ui/named.h"
#include "ui/scrolling_tab.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/soa_page.h"
#include "workspace/workspace_exit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace inpatient {

namespace {

// A function-local QPointer nulls itself when its window is destroyed, so the constructor's check
// finds only a live window.
QPointer<InPatientShell>& openWindow() {
    static QPointer<InPatientShell> window;
    return window;
}

} // namespace

// First-generation settings: the caption is empty, so the window starts untitled.
InPatientShellSettings InPatientShellSettings::firstGenerationShell() {
    return {.objectName = QStringLiteral("frmInPatientV1"),
            .caption = QString(),
            .kind = {workspace::Generation::First, workspace::PatientKind::InPatient},
            .statementPage = workspace::inPatientStatementPage(),
            .confirmationPage = true,
            .professionalFeeBox = true,
            .hidesClaimSlipAtUnload = true,
            .vatExemptOnUpdateBill = false,
            .transferOnEntryPage = false,
            .offersAdmissionToDiscounts = false,
            .laboratoryKeyMessage = true,
            .certificateBlank = true,
            .classificationCheckBeforeBillingNumber = true,
            .noticePayersKeepTrailingBlanks = false,
            .departmentalFormatEntry = false,
            .verifyInNoticeFrame = false,
            .paymentRequestCaption = QStringLiteral("Request for Payment"),
            .billingLetterEntry = false,
            .entryPage = workspace::inPatientEntryPage()};
}

// Second-generation settings: these mostly invert the first generation's flags and give page 5 a
// mnemonic caption.
InPatientShellSettings InPatientShellSettings::secondGenerationShell() {
    return {.objectName = QStringLiteral("frmInPatient"),
            .caption = QStringLiteral("In-Patient Billing Procedures"),
            .kind = {workspace::Generation::Second, workspace::PatientKind::InPatient},
            .statementPage = workspace::secondInPatientStatementPage(),
            .confirmationPage = false,
            .professionalFeeBox = false,
            .hidesClaimSlipAtUnload = false,
            .vatExemptOnUpdateBill = true,
            .transferOnEntryPage = true,
            .offersAdmissionToDiscounts = true,
            .laboratoryKeyMessage = false,
            .certificateBlank = false,
            .classificationCheckBeforeBillingNumber = false,
            .noticePayersKeepTrailingBlanks = true,
            .departmentalFormatEntry = true,
            .verifyInNoticeFrame = true,
            .paymentRequestCaption = QStringLiteral("&Request for Payment"),
            .billingLetterEntry = true,
            .entryPage = workspace::secondInPatientEntryPage()};
}

// Order matters: m_header must exist before the entry page can take its transfer button, and
// m_statementBar must exist before ReportsMenu, which is handed it.
InPatientShell::InPatientShell(const InPatientShellSettings& settings, QWidget* parent)
    : QWidget(parent), m_menus(this), m_settings(settings) {
    // One admission at a time, whatever the generation: a new workspace replaces the open one.
    if (openWindow())
        openWindow()->close();
    // Set whether or not the older window went, so this is the window the next workspace closes.
    openWindow() = this;

    setObjectName(settings.objectName);
    setWindowTitle(settings.caption);
    // Closing deletes the widget, which runs the destructor's unregistration and nulls the pointer
    // held by openWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    Toolbar1 = ui::named(new QToolBar(this), QStringLiteral("Toolbar1"));
    Picture4 = ui::named(new QWidget(this), QStringLiteral("Picture4"));
    chkClaimBillSlip = ui::named(new QCheckBox(QStringLiteral("Send Claim Slip Notice"), Picture4),
                                 QStringLiteral("chkClaimBillSlip"));
    // The layout belongs to Picture4, so the claim-slip box sits inside that strip, which
    // Form_Unload may hide.
    auto* pictureLayout = new QHBoxLayout(Picture4);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(chkClaimBillSlip);
    m_header = new workspace::AdmissionHeaderPanel(this);
    m_actions = new workspace::ActionBar(this);

    m_tabs = ui::named(new QTabWidget(this), QStringLiteral("SSTab1"));
    // The statement page shares m_state with this window and calls back through setHost, so its
    // slots are read only once both it and the header exist.
    m_soa = new workspace::SOAPage(m_state, m_tabs, settings.statementPage);
    m_soa->setHost(*this);
    readSlotsFrom(*m_soa, *m_header);
    m_clearance = new ClearancePage(m_tabs);
    m_entry = new TransactionEntryPage(*this, settings.entryPage, m_tabs);
    // addWidget reparents the header's transfer button into the entry page, so with this setting
    // it no longer shows in the header.
    if (settings.transferOnEntryPage)
        m_entry->layout()->addWidget(m_header->cmdTransfer);
    m_hbps = new HBPSPage(m_tabs);
    // The account page reads the HBPS remarks through a lambda at call time, not now, and switches
    // pages through SelectPage.
    m_account = new CloseOpenAccountPage(
        m_state, *m_header,
        {[this] { return m_hbps->txtRemarks->toPlainText(); }, [this](int p) { SelectPage(p); },
         settings.laboratoryKeyMessage},
        m_tabs);
    m_paymentRequest = new PaymentRequestPage(m_settings.verifyInNoticeFrame, m_tabs);
    // The order of these six tabs fixes the page numbers SelectPage uses: S.O.A. is 0, which
    // showStatementPage selects, and the payment request is 5.
    ui::addScrollingTab(*m_tabs, m_soa, QStringLiteral("S.O.A."));
    ui::addScrollingTab(*m_tabs, m_clearance, QStringLiteral("Clearance"));
    ui::addScrollingTab(*m_tabs, m_entry, QStringLiteral("Transaction Entry"));
    ui::addScrollingTab(*m_tabs, m_hbps, QStringLiteral("HBPS"));
    ui::addScrollingTab(*m_tabs, m_account, QStringLiteral("Close/Open Account"));
    ui::addScrollingTab(*m_tabs, m_paymentRequest, settings.paymentRequestCaption);

    lblPackage = ui::named(new QLabel(this), QStringLiteral("lblMedicareType"), 3);
    StatusBar1 = ui::named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    // Action button 5 drops down the Reports menu.
    m_actions->cmdOption[5]->setMenu(m_menus.mnuReports);
    // These two Reports entries show only in the generation whose settings ask for them.
    m_menus.mnuSOASummary2->setVisible(m_settings.departmentalFormatEntry);
    m_menus.mnuBillingLetter->setVisible(m_settings.billingLetterEntry);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menus.menuBar);
    layout->addWidget(Toolbar1);
    layout->addWidget(Picture4);
    layout->addWidget(m_header);
    layout->addWidget(m_actions);
    // The stretch factor of 1 gives the tabs all the height the other rows leave free.
    layout->addWidget(m_tabs, 1);
    layout->addWidget(lblPackage);
    layout->addWidget(StatusBar1);
    // The statement bar and reports menu are built after the layout; ReportsMenu takes the
    // statement bar, so it must follow it.
    connectEntryPage();
    connectAccountCommands();
    m_statementBar = new StatementBar(*this);
    m_reportsMenu = new ReportsMenu(*this, *m_statementBar);
    connectPaymentNotices();
}

// The statement buttons' work lives in StatementBar; this window only forwards the index.
void InPatientShell::cmdStatementOfAccounts_Click(int index) {
    m_statementBar->cmdStatementOfAccounts_Click(index);
}

// Runs even when the window never loaded, as after giveUp, which skips Form_Unload.
InPatientShell::~InPatientShell() {
    workspace::unregisterOpenSlots(m_settings.kind, this);
    discounts::unregisterOpenAdmission(this);
}

void InPatientShell::setAdmissionNumber(const QString& admissionNumber) {
    m_state.AdmissionNumber = admissionNumber;
}

void InPatientShell::setHospNum(const QString& hospNum) {
    m_state.HospNum = hospNum;
}

void InPatientShell::setVisible(bool visible) {
    // m_loaded is set before Form_Load runs, so a show during or after loading never loads a
    // second time, even when the load failed.
    if (visible && !m_loaded) {
        m_loaded = true;
        if (!Form_Load()) {
            giveUp();
            return;
        }
        // Page switching, the action bar and the keys are wired only for an admission that opened.
        connectPagesAndActions();
        installKeys();
    }
    // When loading fails the early return skips this call, so the window is never shown.
    QWidget::setVisible(visible);
}

void InPatientShell::giveUp() {
    // Nothing of the admission was written; the window goes as if it never opened.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->deleteLater();
    // deleteLater defers deletion to the event loop, because this runs inside setVisible on the
    // same object.
    deleteLater();
}

void InPatientShell::closeEvent(QCloseEvent* event) {
    // The unload runs only when workspace::acceptClose returns true for this event and the entry
    // page.
    if (workspace::acceptClose(*event, *m_entry))
        Form_Unload();
}

void InPatientShell::Form_Unload() {
    // Closed by the list and again by the next workspace: the unload runs once.
    if (!m_loaded || m_unloaded)
        return;
    m_unloaded = true;
    // The log line reads the header's ID before the admission state is cleared.
    app::gPatients.Update_LogFile(app::gEmployeeCode, QStringLiteral("Close Patient Info ") +
                                                          m_header->txtIDNum->text() +
                                                          QLatin1Char(';'));
    m_state.HospNum.clear();
    m_state.AdmissionNumber.clear();
    // The global in-patient flag and the VIP label are reset so no window is seen as holding an
    // admission.
    app::gInPatientOpen = false;
    app::showVipLabel(false);
    if (m_settings.hidesClaimSlipAtUnload)
        Picture4->hide();
    workspace::unregisterOpenSlots(m_settings.kind, this);
    discounts::unregisterOpenAdmission(this);
}

QString InPatientShell::idNum() const {
    return m_header->txtIDNum->text();
}

QString InPatientShell::room() const {
    return m_header->txtRoom->text();
}

QWidget* InPatientShell::cmdOption(int index) {
    return m_actions->cmdOption[index];
}

QWidget* InPatientShell::cmdStatementOfAccounts(int index) {
    // Statement button 0 lives on the action bar; the other indexes come from the statement page's
    // array.
    return index == 0 ? m_actions->cmdStatementOfAccounts0 : m_soa->cmdStatementOfAccounts[index];
}

QWidget* InPatientShell::cmdRevoke() {
    return m_hbps->cmdRevoke;
}

QWidget* InPatientShell::cmdTransfer() {
    return m_header->cmdTransfer;
}

} // namespace inpatient
