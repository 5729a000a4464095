// The visit's statements of account: what they read of the visit, the statement buttons and
// the statement entries of the menus, the patient reports the statements launch among them.
#include "outpatient/outpatient_shell.h"

#include "base/convert.h"
#include "outpatient/visit_menus.h"
#include "soa/statement_rules.h"
#include "soa/statements.h"
#include "soa/workspace_inputs.h"
#include "ui/error_boundary.h"
#include "workspace/admission_header_panel.h"
#include "workspace/soa_page.h"
#include "workspace/summary_totals.h"
#include "workspace/visit_slots.h"

#include <QAction>
#include <QLineEdit>

namespace outpatient {

soa::StatementInputs OutPatientShell::statementInputs() const {
    soa::StatementInputs in = soa::workspaceInputs(m_state, *m_header, *m_soa);
    in.billingTimeBox = m_state.BillingTimeText;
    in.patientClass = m_state.PatientClass;
    in.roomRate = m_state.Room; // a visit has no room rate: its room value stands there
    in.creditLimit = m_header->txtCreditLimit ? m_header->txtCreditLimit->text() : QString();
    // The totals and the payers as stored, not as the page and the kept slots last showed
    // them: the statements read the visit's lines from the database, and another workstation
    // may have changed the bill or its split since. Kept as Refresh keeps them.
    const workspace::StoredStatement stored = m_soa->storedStatement();
    in.totalHospBill = stored.totals.totalHospBill;
    in.amountPayments = stored.totals.totalPayment;
    in.profFee = stored.totals.profFee;
    for (int slot = 0; slot < 6; ++slot) {
        in.slotCompany[slot] = stored.payers.value(slot).company;
        in.slotAmount[slot] = stored.payers.value(slot).amount;
    }
    workspace::VisitState kept = m_state;
    workspace::loadSlotArrays(workspace::loadGuarantorRows(m_state.AdmissionNumber), kept);
    kept.SlotAmount[3] = workspace::primaryRemainder(stored.totals.totalDue, kept);
    if (const auto master = workspace::LoadMultipleCompanyMaster(m_state.AdmissionNumber))
        workspace::keepAccountMaster(*master, kept);
    // The remark and the second company stay empty: a visit prints neither.
    in.slotAccount = kept.SlotAccountNum;
    in.keptSlotCompany = kept.SlotCompany;
    in.keptSlotAccount = kept.SlotAccountNum;
    in.keptSlotAmount = kept.SlotAmount;
    in.primaryCompany = kept.PrimaryCompany;
    in.accountNames = kept.AccountName;
    if (m_settings.statementSlotsFromArrays) {
        for (int slot : {0, 1, 2, 4, 5}) {
            in.slotCompany[slot] = kept.SlotCompany[slot];
            in.slotAmount[slot] = kept.SlotAccountNum[slot].isEmpty()
                                      ? QString()
                                      : workspace::amountText(kept.SlotAmount[slot]);
        }
    }
    // The ten-account editor's companies past the master's five follow them, in its order, in
    // either generation; the patient's share above is what all of them leave.
    int company = 0;
    auto later = soa::kVisitLaterSlots.begin();
    for (const workspace::GuarantorRow& row : workspace::loadGuarantorRows(
             m_state.AdmissionNumber, workspace::GuarantorProcedure::Ver3)) {
        if (row.isPrimary || company++ < 5 || later == soa::kVisitLaterSlots.end())
            continue;
        in.slotCompany[*later] = row.company;
        in.slotAccount[*later] = row.accountNum;
        in.slotAmount[*later] = workspace::amountText(base::toDouble(row.amount));
        ++later;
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
