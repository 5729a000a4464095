/*
 * Builds the first-generation workspace: the shared shell plus two tabs of its own, then wires the
 * approval slip's print button.
 */
#include "inpatient/frmInPatientV1.h"

#include "inpatient/acct_confirmation_page.h"
#include "inpatient/or_approval_slip_page.h"
#include "inpatient/statement_bar.h"
#include "ui/scrolling_tab.h"

#include <QTabWidget>

namespace inpatient {

frmInPatientV1::frmInPatientV1(QWidget* parent)
    : InPatientShell(InPatientShellSettings::firstGenerationShell(), parent) {
    m_confirmation = new AcctConfirmationPage(m_tabs);
    m_approvalSlip = new ORApprovalSlipPage(m_tabs);
    ui::addScrollingTab(*m_tabs, m_confirmation, QStringLiteral("Acct Confirmation"));
    ui::addScrollingTab(*m_tabs, m_approvalSlip, QStringLiteral("OR Approval Slip"));
    // Runs after both pages exist, since it connects the approval slip page's print button.
    connectPayerPages();
}

} // namespace inpatient
