/*
 * Loads the workspace's own tabs when they are entered: 6 is the account confirmation, 7 the OR
 * approval slip, and any other page number does nothing here.
 */
#include "inpatient/frmInPatientV1.h"

#include "app/patients.h"
#include "app/program_state.h"
#include "inpatient/acct_confirmation_page.h"
#include "inpatient/or_approval_slip_page.h"
#include "workspace/admission_header_panel.h"

#include <QLineEdit>

namespace inpatient {

void frmInPatientV1::openOwnPage(int page) {
    switch (page) {
    case 6:
        m_confirmation->InitConfirmationList();
        m_confirmation->LoadCharges(m_state.AdmissionNumber);
        break;
    // Logs the tab click before loading the operations scheduled for the trimmed header ID number.
    case 7:
        app::gPatients.Update_LogFile(app::gEmployeeCode,
                                      QStringLiteral("Click OR Approval Slip Tab;"));
        m_approvalSlip->LoadScheduleOperation(m_header->txtIDNum->text().trimmed());
        break;
    default:
        break;
    }
}

} // namespace inpatient
