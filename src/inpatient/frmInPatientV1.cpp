#include "inpatient/frmInPatientV1.h"

#include "app/window_opener.h"
#include "inpatient/acct_confirmation_page.h"
#include "inpatient/or_approval_slip_page.h"
#include "inpatient/reports_menu.h"
#include "inpatient/statement_bar.h"
#include "ui/scrolling_tab.h"
#include "workspace/admission_header_panel.h"

#include <QLineEdit>
#include <QTabWidget>

namespace inpatient {

frmInPatientV1::frmInPatientV1(QWidget* parent)
    : InPatientShell(InPatientShellSettings::firstGenerationShell(), parent) {
    m_confirmation = new AcctConfirmationPage(m_tabs);
    m_approvalSlip = new ORApprovalSlipPage(m_tabs);
    ui::addScrollingTab(*m_tabs, m_confirmation, QStringLiteral("Acct Confirmation"));
    ui::addScrollingTab(*m_tabs, m_approvalSlip, QStringLiteral("OR Approval Slip"));
    new ReportsMenu(*this, *m_statementBar);
    connectPayerPages();
}

void frmInPatientV1::mnuRefundVoucher_Click() {
    app::openWindow(QStringLiteral("frmRefundVoucher"), this,
                    {{"IDNum", m_header->txtIDNum->text().trimmed()},
                     {"HospNum", m_header->txtHospNum->text().trimmed()},
                     {"AccountNum", m_header->txtAccount->property("Tag")},
                     {"HospitalBill", TotalBill(m_state.AdmissionNumber)}},
                    app::Showing::Modeless);
}

} // namespace inpatient
