// The visit's statements of account: what they read of the visit, the statement buttons and
// the statement entries of the menus, the patient reports the statements launch among them.
#include "outpatient/outpatient_shell.h"

#include "outpatient/visit_menus.h"
#include "soa/statements.h"
#include "soa/workspace_inputs.h"
#include "ui/error_boundary.h"
#include "workspace/admission_header_panel.h"
#include "workspace/soa_page.h"
#include "workspace/summary_totals.h"

#include <QAction>
#include <QLineEdit>

namespace outpatient {

soa::StatementInputs OutPatientShell::statementInputs() const {
    soa::StatementInputs in = soa::workspaceInputs(m_state, *m_header, *m_soa);
    in.billingTimeBox = m_state.BillingTimeText;
    in.patientClass = m_state.PatientClass;
    in.roomRate = m_state.Room; // a visit has no room rate: its room value stands there
    in.creditLimit = m_header->txtCreditLimit ? m_header->txtCreditLimit->text() : QString();
    in.profFee = m_soa->txtExcessPF->text();
    // The remark and the second company stay empty: a visit prints neither.
    in.slotAccount = m_state.SlotAccountNum;
    in.keptSlotCompany = m_state.SlotCompany;
    in.keptSlotAccount = m_state.SlotAccountNum;
    in.keptSlotAmount = m_state.SlotAmount;
    in.primaryCompany = m_state.PrimaryCompany;
    in.accountNames = m_state.AccountName;
    if (m_settings.statementSlotsFromArrays) {
        for (int slot : {0, 1, 2, 4, 5}) {
            in.slotCompany[slot] = m_state.SlotCompany[slot];
            in.slotAmount[slot] = m_state.SlotAccountNum[slot].isEmpty()
                                      ? QString()
                                      : workspace::amountText(m_state.SlotAmount[slot]);
        }
    }
    return in;
}

void OutPatientShell::cmdStatementOfAccounts_Click(int index) {
    m_command->cmdStatementOfAccounts_Click(index);
}

void OutPatientShell::connectStatementMenus() {
    soa::StatementCommand& c = *m_command;
    soa::Statements& s = c.statements();
    const auto on = [this](QAction* action, std::function<void()> handler) {
        connect(action, &QAction::triggered, this,
                [handler = std::move(handler)] { ui::guarded(handler); });
    };
    VisitMenus& m = *m_menus;
    for (const auto& [action, report] :
         {std::pair{m.mnuConfinementBalances, soa::PatientReport::ConfinementBalances},
          std::pair{m.mnuListofRequestsOrders, soa::PatientReport::RequestsOrders},
          std::pair{m.mnuWelcomeLetter, soa::PatientReport::WelcomeLetter}})
        on(action, [&s, report = report] { s.printPatientReport(report); });
    on(m.mnuOriginalbyDate, [&c] { c.mnuOriginalbyDate_Click(); });
    on(m.mnuOriginalbyUser, [&c] { c.mnuOriginalbyUser_Click(); });
    on(m.mnuSOASummary1, [&s] { s.PrintSOATabular(); });
    on(m.mnuSOASummary2, [&s] { s.PrintSOADepartmental(); });
    on(m.mnuSOASummary3, [&s] { s.PrintSOAFormat3(); });
    on(m.mnuPrimaryAccount, [&c] { c.mnuPrimaryAccount_Click(); });
    for (int i = 0; i < 5; ++i)
        on(m.mnuCompany[i], [&c, i] { c.mnuCompany_Click(i + 1); });
    on(m.mnuOriginalbyDept, [&c] { c.mnuOriginalbyDept_Click(); });
    on(m.mnuSOAByDeptSpecific, [&c] { c.mnuSOAByDeptSpecific_Click(); });
    on(m.mnuSOAByDeptNoCredit, [&c] { c.mnuSOAByDeptNoCredit_Click(); });
    on(m.mnuSOAByDeptAll, [&c] { c.mnuSOAByDeptAll_Click(); });
    on(m.mnuSOAByDeptPackage, [&c] { c.mnuSOAByDeptPackage_Click(); });
    on(m.mnuSOAPackage1, [&c] { c.mnuSOAPackageVisit1_Click(); });
    on(m.mnuSOAPackage2, [&s] { s.PrintSOAPackageFormat2(); });
    on(m.mnuPHIC, [&c] { c.mnuPHIC_Click(); });
    on(m.mnuPHICSummarySplit, [&c] { c.mnuPHICSummarySplit_Click(); });
    on(m.mnuPHICOptions, [&c] { c.mnuPHICOptions_Click(); });
}

} // namespace outpatient
