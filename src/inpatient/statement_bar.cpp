/*
 * Connects the in-patient window's statement buttons and report menu entries to a
 * soa::StatementCommand, and acts as that command's host. The constructor connects the nine
 * buttons (button 0 on the action bar, the rest on the S.O.A. page) and hangs the report pop-ups
 * on buttons 1 to 5 and 8. It then binds a table of menu entries to command handlers and inserts
 * six per-account entries into the summary pop-up. Most handlers run inside ui::guarded and print
 * through m_command.statements(). The host methods give the command the window's admission, the
 * window itself, and inputs gathered from the header, account and S.O.A. pages.
 */
#include "inpatient/statement_bar.h"

#include "app/program_state.h"
#include "app/window_opener.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/inpatient_shell.h"
#include "soa/statement_command.h"
#include "soa/workspace_inputs.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/guarantor_slots.h"
#include "workspace/header_lookups.h"
#include "workspace/soa_page.h"
#include "workspace/tool_buttons.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <exception>

namespace inpatient {

namespace {

// The pop-up menu an entry of the workspace's menus stands in.
QMenu* menuOf(QAction* entry) {
    // qobject_cast gives null when the entry's parent is not a QMenu, and setMenu below then
    // receives that null.
    return qobject_cast<QMenu*>(entry->parent());
}

} // namespace

// m_state is declared before m_command, so it is already constructed when the command takes a
// reference to it. The by-user letterhead setting is on only for second-generation windows.
StatementBar::StatementBar(InPatientShell& window)
    : QObject(&window), m_window(window),
      m_command(*this, m_state,
                soa::CommandSettings{.byUserAsksLetterhead = window.settings().kind.generation ==
                                                              workspace::Generation::Second}) {
    setObjectName(QStringLiteral("statementBar"));
    QToolButton* first = window.m_actions->cmdStatementOfAccounts0;
    connect(first, &QToolButton::clicked, this, [this] { cmdStatementOfAccounts_Click(0); });
    // The S.O.A. page's array may hold null slots (element 7 is not one of its buttons), hence the
    // check before connecting; button 0 was connected just above.
    for (int i = 1; i <= 8; ++i) {
        if (QToolButton* button = window.m_soa->cmdStatementOfAccounts[i])
            connect(button, &QToolButton::clicked, this,
                    [this, i] { cmdStatementOfAccounts_Click(i); });
    }
    auto& buttons = window.m_soa->cmdStatementOfAccounts;
    // Buttons 1 to 4 and 8 take the pop-up menu that holds their entry, not the entry itself.
    // Button 5 takes mnuSOAPackageHead directly, which setMenu accepts as a menu.
    buttons[1]->setMenu(menuOf(window.m_menus.mnuOriginalbyDate));
    buttons[2]->setMenu(menuOf(window.m_menus.mnuOriginalbyDept));
    buttons[3]->setMenu(menuOf(window.m_menus.mnuOriginalbyUser));
    buttons[4]->setMenu(menuOf(window.m_menus.mnuSOASummary3));
    buttons[5]->setMenu(window.m_menus.mnuSOAPackageHead);
    buttons[8]->setMenu(menuOf(window.m_menus.mnuItemized));
    // "Specific Date" has no menu: no drop-down arrow either.
    workspace::switchOffDropDown(buttons[6]);
    const ReportMenus& m = window.m_menus;
    using C = soa::StatementCommand;
    // Each entry is paired with a pointer to the StatementCommand handler it runs, so one loop can
    // connect them all.
    const std::pair<QAction*, void (C::*)()> commands[] = {
        {m.mnuSOAByDeptAll, &C::mnuSOAByDeptAll_Click},
        {m.mnuSOAByDeptSpecific, &C::mnuSOAByDeptSpecific_Click},
        {m.mnuSOAByDeptNoCredit, &C::mnuSOAByDeptNoCredit_Click},
        {m.mnuSOAByDeptPackage, &C::mnuSOAByDeptPackage_Click},
        {m.mnuOriginalbyDate, &C::mnuOriginalbyDate_Click},
        {m.mnuOriginalbyDept, &C::mnuOriginalbyDept_Click},
        {m.mnuOriginalbyUser, &C::mnuOriginalbyUser_Click},
        {m.mnuSOAPackage, &C::mnuSOAPackage_Click},
        {m.mnuPackageDealBreakdown, &C::mnuPackageDealBreakdown_Click},
        {m.mnuSOAPackage1, &C::mnuSOAPackage1_Click},
        {m.mnuSOAPackage2, &C::mnuSOAPackage2_Click},
        {m.mnuSOASummary1, &C::mnuSOASummary1_Click},
        {m.mnuSOASummary2, &C::mnuSOASummary2_Click},
        {m.mnuSOASummary3, &C::mnuSOASummary3_Click},
        {m.mnuSOAFooter, &C::mnuSOAFooter_Click}};
    // Each handler is called on m_command inside ui::guarded, so a failing statement is reported
    // instead of escaping the Qt slot.
    for (const auto& [action, handler] : commands)
        connectEntry(action, [this, handler] { ui::guarded([this, handler] { (m_command.*handler)(); }); });
    connectEntry(m.MnuMultiple, [this] { MnuMultiple_Click(); });
    addAccountEntries();
    connectEntry(m.mnuEstimatedPHIC, [this] { mnuEstimatedPHIC_Click(); });
    connectPayerEntries();
}

void StatementBar::connectEntry(QAction* entry, std::function<void()> run) {
    connect(entry, &QAction::triggered, this, std::move(run));
}

void StatementBar::addAccountEntries() {
    // The per-account entries go into the same pop-up that holds mnuSOASummary3, which is button
    // 4's menu.
    QMenu* options = menuOf(m_window.m_menus.mnuSOASummary3);
    const int primary = workspace::slotLayout(m_window.settings().kind).primary;
    // Company numbers do not map to consecutive slots: "Company 3" prints slot 2 and "Company 4"
    // prints slot 4, so slot 3 is skipped. "Primary Account" uses the layout's primary slot for
    // this window kind.
    const std::pair<const char*, int> entries[] = {{"Primary Account", primary}, {"Company 1", 0},
                                                   {"Company 2", 1},       {"Company 3", 2},
                                                   {"Company 4", 4},       {"Company 5", 5}};
    // The object names run parallel to `entries`, index by index.
    const char* const names[] = {"mnuPrimaryAccount", "mnuCompany1", "mnuCompany2",
                                 "mnuCompany3",       "mnuCompany4", "mnuCompany5"};
    for (int i = 0; i < 6; ++i) {
        auto* entry = ui::named(new QAction(QString::fromLatin1(entries[i].first), options),
                                QString::fromLatin1(names[i]));
        // Inserting before mnuSOAPackage places the six entries above it in the pop-up, in table
        // order.
        options->insertAction(m_window.m_menus.mnuSOAPackage, entry);
        // The slot is copied into the lambda, so each entry keeps its own number after the loop
        // ends.
        const int slot = entries[i].second;
        connectEntry(entry, [this, slot] { printAccount(slot); });
    }
}

void StatementBar::cmdStatementOfAccounts_Click(int index) {
    // Passed straight to the command, without a guard of its own here.
    m_command.cmdStatementOfAccounts_Click(index);
}

void StatementBar::printAccount(int slot) {
    ui::guarded([this, slot] { m_command.statements().PrintSOAPerAccount(slot); });
}

void StatementBar::mnuEstimatedPHIC_Click() {
    ui::guarded([this] {
        // The first guarantor is read before the estimate window opens. The statement therefore
        // names the company as the inputs stood at the click.
        const QString firstGuarantor = statementInputs().slotCompany[0];
        // The statement prints however the estimate window closed, or when it is missing.
        app::openWindow(
            QStringLiteral("frmMedComputation"), &m_window,
            {{"IDNum", m_window.m_state.AdmissionNumber}, {"HospNum", m_window.m_state.HospNum}});
        m_command.statements().PrintSOAEstimatedPHIC(firstGuarantor);
    });
}

void StatementBar::connectPayerEntries() {
    const ReportMenus& menus = m_window.m_menus;
    const std::pair<QAction*, void (StatementBar::*)()> entries[] = {
        {menus.mnuPHICOptions, &StatementBar::mnuPHICOptions_Click},
        {menus.mnuPHICPackage, &StatementBar::mnuPHICPackage_Click},
        {menus.mnuPHICSummary, &StatementBar::mnuPHICSummary_Click},
        {menus.mnuPHICSummarySplit, &StatementBar::mnuPHICSummarySplit_Click},
        {menus.mnuDepartmental, &StatementBar::mnuDepartmental_Click},
        {menus.mnuItemized, &StatementBar::mnuItemized_Click}};
    for (const auto& [action, handler] : entries)
        connectEntry(action, [this, handler = handler] { (this->*handler)(); });
}

void StatementBar::MnuMultiple_Click() {
    ui::guarded([this] { m_command.statements().PrintSOAMultipleCompany(); });
}

void StatementBar::mnuPHICOptions_Click() {
    ui::guarded([this] { m_command.statements().openPHICOptions(&m_window); });
}

void StatementBar::mnuPHICPackage_Click() {
    ui::guarded([this] {
        // The global flag is set before the tabular print so it is in place while that print runs;
        // nothing here clears it.
        app::gPHICPackageRequested = true;
        m_command.statements().PrintSOATabular();
    });
}

void StatementBar::mnuPHICSummary_Click() {
    ui::guarded([this] { m_command.statements().PrintPHICSummary(); });
}

void StatementBar::mnuPHICSummarySplit_Click() {
    ui::guarded([this] { m_command.statements().PrintPHICSummarySplit(&m_window); });
}

void StatementBar::mnuDepartmental_Click() {
    printAfterPartition(QStringLiteral("frmSOABreakDownPartition"),
                        &soa::Statements::PrintHMODepartmental);
}

void StatementBar::mnuItemized_Click() {
    printAfterPartition(QStringLiteral("frmSOABreakdownPerItem"),
                        &soa::Statements::printDetailedHMO);
}

void StatementBar::printAfterPartition(const QString& name, void (soa::Statements::*print)()) {
    // `name` is captured by reference, which holds because ui::guarded runs the lambda before
    // printAfterPartition returns.
    ui::guarded([this, &name, print] {
        // The dialog's answer is stored on the command before the refresh, and the print happens
        // only when that answer is true.
        const bool printSOA = m_command.runPartitionDialog(name);
        m_command.setPrintSOA(printSOA);
        // The dialog may have saved a split: the workspace shows it, and the statement prints
        // what it shows.
        m_window.cmdRefresh_Click();
        if (printSOA)
            (m_command.statements().*print)();
    });
}

// Starts from the shared workspace inputs, then fills the fields only this window has: billing
// time, class, room rate, credit limit, remark and second company from the header, account and
// S.O.A. pages.
soa::StatementInputs StatementBar::statementInputs() const {
    const workspace::AdmissionState& s = m_window.m_state;
    const workspace::AdmissionHeaderPanel& h = *m_window.m_header;
    const workspace::SOAPage& page = *m_window.m_soa;
    soa::StatementInputs in = soa::workspaceInputs(s, h, page);
    in.billingTimeBox = h.txtBillingTime->text();
    in.patientClass = s.PatientClassCaption;
    in.roomRate = h.txtRoomRate->text();
    in.creditLimit = m_window.m_account->txtCreditLimit->text();
    in.remark = m_window.m_account->txtRemark->text();
    in.secondCompany = page.lblAccountNum1->text();
    // The slot layout depends on the window kind, so the primary slot and the remembered slot
    // order are the same ones the per-account entries use.
    const workspace::SlotLayout layout = workspace::slotLayout(m_window.settings().kind);
    in.primarySlot = layout.primary;
    in.rememberedOrder = layout.all();
    // The statements read the bill's lines from the database, and another workstation (or a
    // window of this one) may have changed the bill or its split since the page showed it.
    soa::takeStoredBill(in, page.storedStatement(), workspace::isCompanyMultiple(s.AdmissionNumber));
    return in;
}

workspace::AdmissionState& StatementBar::admission() {
    return m_window.m_state;
}

// The command closes or recalls the bill through the window, which owns that action.
void StatementBar::CloseOrRecallBill() {
    m_window.CloseOrRecallBill();
}

QWidget* StatementBar::hostWindow() {
    return &m_window;
}

} // namespace inpatient
