/*
 * Prints the OR approval slip from the approval page's grid and the open admission through the
 * service report sink.
 */
#include "inpatient/frmInPatientV1.h"

#include "app/program_state.h"
#include "components/current_user.h"
#include "inpatient/or_approval_slip_page.h"
#include "soa/statements.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "workspace/admission_header_panel.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace inpatient {

void frmInPatientV1::connectPayerPages() {
    ui::connectGuarded(m_approvalSlip->cmdAppPrint, &QPushButton::clicked, this,
                       [this] { cmdAppPrint_Click(); });
}

void frmInPatientV1::cmdAppPrint_Click() {
    ui::ctlGrid& grid = *m_approvalSlip->grdAppSlip;
    // The slip's second value is column 1 of the grid's current row; the preparer is the current
    // user's name, or empty when there is no current user.
    const ApprovalSlipInputs in{m_state.AdmissionNumber,
                                grid.GetText(grid.Row(), 1),
                                m_state.PatientFullName,
                                m_header->txtHospNum->text(),
                                app::gCompany,
                                app::gCompanyAddress,
                                app::gCurrentUser ? app::gCurrentUser->employeename() : QString()};
    soa::ReportSink& sink = soa::serviceSink();
    // The report file is ORApprovalSlip.rpt inside the configured report folder, filled with the
    // values approvalSlipValues builds from these inputs.
    sink.LoadReport(QDir(app::gReportPath).filePath(QStringLiteral("ORApprovalSlip.rpt")),
                    approvalSlipValues(in));
    sink.ShowReport(false, QStringLiteral("OR Approval Slip"), false, true);
}

} // namespace inpatient
