// The workspace's menu entries: patient reports, and the dialogs opened by name around the
// visit's bill.
#include "outpatient/outpatient_shell.h"

#include "app/program_state.h"
#include "app/window_opener.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "outpatient/visit_menus.h"
#include "outpatient/visit_reports.h"
#include "soa/patient_reports.h"
#include "soa/statement_command.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "workspace/admission_header_panel.h"
#include "workspace/soa_page.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace outpatient {

soa::StatementUser OutPatientShell::clerk() const {
    return {app::gCurrentUser->employeename(), app::gCurrentUser->employeecode(), QString()};
}

void OutPatientShell::connectMenus() {
    const auto on = [this](QAction* action, std::function<void()> handler) {
        connect(action, &QAction::triggered, this,
                [handler = std::move(handler)] { ui::guarded(handler); });
    };
    VisitMenus& m = *m_menus;
    on(m.mnuCalculator, [] { startCalculator(); });
    on(m.mnuSOAFooter, [this] { mnuSOAFooter_Click(); });
    on(m.mnuRefundVoucher, [this] { mnuRefundVoucher_Click(); });
    on(m.mnuPromisoryNote, [this] { mnuPromisoryNote_Click(); });
    on(m.mnuListOfDailyCensus, [] { printListOfDailyCensus(); });
    on(m.mnuCashBasisNotice, [this] { printCashBasisNotice(statementInputs()); });
    on(m.mnuEstimatedPHIC, [this] { mnuEstimatedPHIC_Click(); });
    on(m.mnuItemized, [this] { mnuItemized_Click(); });
    on(m.mnuDepartmental, [this] { mnuDepartmental_Click(); });
    connectStatementMenus();
    // The load has already switched off the drop-downs the settings leave without a menu.
    for (int i = 1; i <= 6; ++i)
        if (QToolButton* button = m_soa->cmdStatementOfAccounts[i];
            button && button->popupMode() == QToolButton::MenuButtonPopup)
            button->setMenu(m.statementMenu(i));
}

void OutPatientShell::mnuSOAFooter_Click() {
    // With the totals of the bill as stored, as before a statement.
    m_command->mnuSOAFooter_Click();
}

void OutPatientShell::mnuRefundVoucher_Click() {
    workspace::openBillWindow(QStringLiteral("frmRefundVoucher"), this,
                              {{"IDNum", m_header->txtIDNum->text()},
                               {"HospNum", m_header->txtHospNum->text()},
                               {"AccountNum", m_header->txtAccount->property("Tag").toString()},
                               {"HospitalBill", app::gBilling->TotalBill(m_state.AdmissionNumber)}},
                              app::Showing::Modeless);
}

void OutPatientShell::mnuPromisoryNote_Click() {
    app::openWindow(QStringLiteral("frmPromisory"), this,
                    {{"AdmissionNumber", m_state.AdmissionNumber},
                     {"HospNum", m_state.HospNum},
                     {"PatientName", m_state.PatientFullName},
                     {"Address", m_state.PatientAddress},
                     {"TelNum", m_state.PatientTelNumber},
                     {"ConfinementDate", soa::confinementDate(m_header->txtAdmDate->text())}});
}

void OutPatientShell::mnuEstimatedPHIC_Click() {
    // The statement prints whatever the estimate dialog did.
    app::openWindow(QStringLiteral("frmMedComputation"), this,
                    {{"IDNum", m_state.AdmissionNumber}, {"HospNum", m_state.HospNum}});
    printEstimatedPhicStatement(statementInputs(), clerk());
}

bool OutPatientShell::askPartition(const QString& name) {
    // The statement bar's dialog, on the visit's own account.
    const bool printSOA = m_command->runPartitionDialog(name);
    // The dialog may have saved a split: the page shows it as stored, and a statement printed
    // next reads what it shows.
    cmdRefresh_Click();
    return printSOA;
}

void OutPatientShell::mnuItemized_Click() {
    m_printSOA = askPartition(QStringLiteral("frmSOABreakdownPerItem"));
    if (m_printSOA)
        printHmoItemized(statementInputs(), clerk());
}

void OutPatientShell::mnuDepartmental_Click() {
    m_printSOA = askPartition(QStringLiteral("frmSOABreakDownPartition"));
    if (m_printSOA)
        m_command->statements().PrintSOAPatientsLedgerHMO();
}

} // namespace outpatient
