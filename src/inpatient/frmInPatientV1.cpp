#include "inpatient/frmInPatientV1.h"

#include "app/patients.h"
#include "app/program_state.h"
#include "app/vip_indicator.h"
#include "inpatient/acct_confirmation_page.h"
#include "inpatient/clearance_page.h"
#include "inpatient/clearance_slip.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/hbps_page.h"
#include "inpatient/hbps_printing.h"
#include "inpatient/or_approval_slip_page.h"
#include "inpatient/payment_request_page.h"
#include "inpatient/reports_menu.h"
#include "inpatient/statement_bar.h"
#include "inpatient/transaction_entry_page.h"
#include "ui/named.h"
#include "ui/scrolling_tab.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/soa_page.h"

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

const workspace::WorkspaceKind kKind{workspace::Generation::First,
                                     workspace::PatientKind::InPatient};

QPointer<frmInPatientV1>& openWindow() {
    static QPointer<frmInPatientV1> window;
    return window;
}

} // namespace

frmInPatientV1::frmInPatientV1(QWidget* parent) : QWidget(parent), m_menus(this) {
    // One admission at a time: a new workspace replaces the open one.
    if (openWindow())
        openWindow()->close();
    openWindow() = this;

    setObjectName(QStringLiteral("frmInPatientV1"));
    setAttribute(Qt::WA_DeleteOnClose);
    Toolbar1 = ui::named(new QToolBar(this), QStringLiteral("Toolbar1"));
    Picture4 = ui::named(new QWidget(this), QStringLiteral("Picture4"));
    chkClaimBillSlip = ui::named(new QCheckBox(QStringLiteral("Send Claim Slip Notice"), Picture4),
                                 QStringLiteral("chkClaimBillSlip"));
    auto* pictureLayout = new QHBoxLayout(Picture4);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(chkClaimBillSlip);
    m_header = new workspace::AdmissionHeaderPanel(this);
    m_actions = new workspace::ActionBar(this);

    m_tabs = ui::named(new QTabWidget(this), QStringLiteral("SSTab1"));
    m_soa = new workspace::SOAPage(m_state, m_tabs);
    readSlotsFrom(*m_soa, *m_header);
    m_clearance = new ClearancePage(m_tabs);
    m_entry = new TransactionEntryPage(*this, m_tabs);
    m_hbps = new HBPSPage(m_tabs);
    m_account = new CloseOpenAccountPage(
        m_state, *m_header,
        {[this] { return m_hbps->txtRemarks->toPlainText(); }, [this](int p) { SelectPage(p); }},
        m_tabs);
    m_paymentRequest = new PaymentRequestPage(m_tabs);
    m_confirmation = new AcctConfirmationPage(m_tabs);
    m_approvalSlip = new ORApprovalSlipPage(m_tabs);
    const auto selectPage = [this](int page) { SelectPage(page); };
    m_clearanceSlip = new ClearanceSlip(*m_clearance, m_state, *m_header, selectPage, this);
    m_hbpsPrinting = new HBPSPrinting(*m_hbps, m_state, *m_header, selectPage, this);
    ui::addScrollingTab(*m_tabs, m_soa, QStringLiteral("S.O.A."));
    ui::addScrollingTab(*m_tabs, m_clearance, QStringLiteral("Clearance"));
    ui::addScrollingTab(*m_tabs, m_entry, QStringLiteral("Transaction Entry"));
    ui::addScrollingTab(*m_tabs, m_hbps, QStringLiteral("HBPS"));
    ui::addScrollingTab(*m_tabs, m_account, QStringLiteral("Close/Open Account"));
    ui::addScrollingTab(*m_tabs, m_paymentRequest, QStringLiteral("Request for Payment"));
    ui::addScrollingTab(*m_tabs, m_confirmation, QStringLiteral("Acct Confirmation"));
    ui::addScrollingTab(*m_tabs, m_approvalSlip, QStringLiteral("OR Approval Slip"));

    lblPackage = ui::named(new QLabel(this), QStringLiteral("lblMedicareType"), 3);
    StatusBar1 = ui::named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    m_actions->cmdOption[5]->setMenu(m_menus.mnuReports);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menus.menuBar);
    layout->addWidget(Toolbar1);
    layout->addWidget(Picture4);
    layout->addWidget(m_header);
    layout->addWidget(m_actions);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(lblPackage);
    layout->addWidget(StatusBar1);
    m_statementBar = new StatementBar(*this);
    new ReportsMenu(*this, *m_statementBar);
    connectEntryPage();
    connectPayerPages();
}

frmInPatientV1::~frmInPatientV1() {
    workspace::unregisterOpenSlots(kKind, this);
}

void frmInPatientV1::setAdmissionNumber(const QString& admissionNumber) {
    m_state.AdmissionNumber = admissionNumber;
}

void frmInPatientV1::setHospNum(const QString& hospNum) {
    m_state.HospNum = hospNum;
}

void frmInPatientV1::setVisible(bool visible) {
    if (visible && !m_loaded) {
        m_loaded = true;
        if (!Form_Load()) {
            giveUp();
            return;
        }
        connectPagesAndActions();
        installKeys();
    }
    QWidget::setVisible(visible);
}

void frmInPatientV1::giveUp() {
    // Nothing of the admission was written; the window goes as if it never opened.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->deleteLater();
    deleteLater();
}

void frmInPatientV1::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void frmInPatientV1::Form_Unload() {
    // Closed by the list and again by the next workspace: the unload runs once.
    if (!m_loaded || m_unloaded)
        return;
    m_unloaded = true;
    app::gPatients.Update_LogFile(app::gEmployeeCode, QStringLiteral("Close Patient Info ") +
                                                          m_header->txtIDNum->text() +
                                                          QLatin1Char(';'));
    m_state.HospNum.clear();
    m_state.AdmissionNumber.clear();
    app::gInPatientOpen = false;
    app::showVipLabel(false);
    Picture4->hide();
    workspace::unregisterOpenSlots(kKind, this);
}

QWidget* frmInPatientV1::cmdOption(int index) {
    return m_actions->cmdOption[index];
}

QWidget* frmInPatientV1::cmdStatementOfAccounts(int index) {
    return index == 0 ? m_actions->cmdStatementOfAccounts0 : m_soa->cmdStatementOfAccounts[index];
}

QWidget* frmInPatientV1::cmdRevoke() {
    return m_hbps->cmdRevoke;
}

QWidget* frmInPatientV1::cmdTransfer() {
    return m_header->cmdTransfer;
}

} // namespace inpatient
