/*
 * Builds the out-patient billing workspace window. The two settings factories give each generation
 * its statement page, entry page and flags. The constructor creates the header, action bar, menus,
 * statement command and six tab pages, then lays them out top to bottom. Loading the visit waits
 * until the first showing, which runs Form_Load once, then wires the controls and keys. A failed
 * load deletes the window, and its MDI frame if any. Closing goes through the entry page's consent
 * before unloading, and destruction unregisters the page's open slots.
 */
#include "outpatient/outpatient_shell.h"

#include "inpatient/acct_confirmation_page.h"
#include "inpatient/clearance_page.h"
#include "inpatient/clearance_slip.h"
#include "inpatient/hbps_page.h"
#include "outpatient/visit_discount.h"
#include "outpatient/visit_hbps.h"
#include "outpatient/visit_menus.h"
#include "outpatient/visit_pages.h"
#include "ui/named.h"
#include "ui/scrolling_tab.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/soa_page.h"
#include "workspace/workspace_exit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace outpatient {

namespace {

// A function-local static QPointer, shared by both generations because both derive from this
// class. It turns null by itself once the window is destroyed.
QPointer<OutPatientShell>& openWindow() {
    static QPointer<OutPatientShell> window;
    return window;
}

} // namespace

OutPatientShellSettings OutPatientShellSettings::firstGenerationShell() {
    return {.page = workspace::outPatientStatementPage(),
            .plainStatementButtons = false,
            .discountPage = true,
            .statementSlotsFromArrays = false,
            .entry = workspace::outPatientEntryPage()};
}

OutPatientShellSettings OutPatientShellSettings::secondGenerationShell() {
    return {.page = workspace::secondOutPatientStatementPage(),
            .plainStatementButtons = true,
            .discountPage = false,
            .statementSlotsFromArrays = true,
            .entry = workspace::secondOutPatientEntryPage()};
}

OutPatientShell::OutPatientShell(const OutPatientShellSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    // One visit at a time: a new workspace replaces the open one.
    if (openWindow())
        openWindow()->close();
    // The earlier window is asked to close before this one takes its place.
    openWindow() = this;

    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Out Patient Billing Procedures"));
    Toolbar1 = ui::named(new QToolBar(this), QStringLiteral("Toolbar1"));
    m_header = new workspace::AdmissionHeaderPanel(this, workspace::outPatientHeader());
    cmdLOAInfo = ui::named(new QPushButton(QStringLiteral("Additional LOA Information"), this),
                           QStringLiteral("cmdLOAInfo"));
    m_actions = new workspace::ActionBar(this, workspace::outPatientActions());
    m_menus = new VisitMenus(this);
    // Only the second generation's statement command asks for a letterhead when printing by user.
    const bool second = settings.page.kind.generation == workspace::Generation::Second;
    m_command = std::make_unique<soa::StatementCommand>(
        *this, m_statementState,
        soa::CommandSettings{.visit = true, .byUserAsksLetterhead = second});

    m_tabs = ui::named(new QTabWidget(this), QStringLiteral("SSTab1"));
    // The page gets m_state by reference, so it reads the same state the shell writes.
    // readSlotsFrom needs both the page and the header already built.
    m_soa = new workspace::SOAPage(m_state, m_tabs, m_settings.page);
    m_soa->setHost(*this);
    readSlotsFrom(*m_soa, *m_header);
    m_hbps = new inpatient::HBPSPage(m_tabs, inpatient::visitHBPSPage());
    m_hbpsCommands = new VisitHBPS(
        *m_hbps, m_state, *m_header, [this](int p) { ShowPage(p); }, this);
    m_entry = new VisitEntryPage(*this, m_settings.entry, m_tabs);
    m_discount = new VisitDiscountPage(m_tabs);
    // Leaving the discount page returns to page 0, the statement page.
    m_discount->leave = [this] { ShowPage(0); };
    m_confirmation =
        ui::named(new inpatient::AcctConfirmationPage(m_tabs), QStringLiteral("FraOptions_4"));
    m_clearance = ui::named(new inpatient::ClearancePage(m_tabs), QStringLiteral("FraOptions_5"));
    // No pointer to the slip is kept. It works on the clearance page and calls back through
    // ShowPage.
    new inpatient::ClearanceSlip(
        *m_clearance, m_state, *m_header, [this](int p) { ShowPage(p); }, this);
    // The order of these six calls fixes the page numbers ShowPage uses: 0 statement, 1 HBPS, 2
    // transaction entry, 3 discount, 4 account confirmation, 5 clearance.
    ui::addScrollingTab(*m_tabs, m_soa, QStringLiteral("Statement of Account"));
    ui::addScrollingTab(*m_tabs, m_hbps, QStringLiteral("HBPS"));
    ui::addScrollingTab(*m_tabs, m_entry, QStringLiteral("Transaction Entry"));
    ui::addScrollingTab(*m_tabs, m_discount, QStringLiteral("Discount Computation"));
    ui::addScrollingTab(*m_tabs, m_confirmation, QStringLiteral("Acct Confirmation"));
    ui::addScrollingTab(*m_tabs, m_clearance, QStringLiteral("Clearance"));

    StatusBar1 = ui::named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menus->menuBar);
    layout->addWidget(Toolbar1);
    layout->addWidget(m_header);
    layout->addWidget(cmdLOAInfo, 0, Qt::AlignRight);
    layout->addWidget(m_actions);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(StatusBar1);
}

OutPatientShell::~OutPatientShell() {
    workspace::unregisterOpenSlots(m_settings.page.kind, this);
}

void OutPatientShell::setAdmissionNumber(const QString& admissionNumber) {
    m_state.AdmissionNumber = admissionNumber;
}

void OutPatientShell::setHospNum(const QString& hospNum) {
    m_state.HospNum = hospNum;
}

void OutPatientShell::setVisible(bool visible) {
    // m_loaded is set before loading, so a later show never loads again, even after a failure. On
    // failure QWidget::setVisible is never reached, so the window never appears.
    if (visible && !m_loaded) {
        m_loaded = true;
        if (!Form_Load()) {
            giveUp();
            return;
        }
        connectControls();
        installKeys();
    }
    QWidget::setVisible(visible);
}

void OutPatientShell::giveUp() {
    // Nothing of the visit was written; the window goes as if it never opened.
    m_unloaded = true;
    // When the shell sits in an MDI sub-window, the frame goes too, so no empty frame stays
    // behind. Both deletions wait for the event loop.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->deleteLater();
    deleteLater();
}

void OutPatientShell::closeEvent(QCloseEvent* event) {
    // The entry page decides on the event first; Form_Unload runs only when the close was
    // accepted.
    if (workspace::acceptClose(*event, *m_entry))
        Form_Unload();
}

QWidget* OutPatientShell::cmdOption(int index) {
    // value() yields a null pointer for an index the action bar lacks, rather than failing.
    return m_actions->cmdOption.value(index);
}

QWidget* OutPatientShell::cmdStatementOfAccounts(int index) {
    // Only 1 to 6 map to buttons; for example, 0 or 7 gives nullptr.
    return index >= 1 && index <= 6 ? m_soa->cmdStatementOfAccounts[index] : nullptr;
}

QWidget* OutPatientShell::cmdRevoke() {
    return m_hbps->cmdRevoke;
}

} // namespace outpatient
