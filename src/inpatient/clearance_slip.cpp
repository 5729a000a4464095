/*
 * Handles the three Clearance page buttons. OK prints a numbered clearance slip, Save records the
 * billing start time, and Cancel leaves the page. The object keeps references to the page, the
 * admission state and the header panel, reads them when a button is clicked, and changes workspace
 * pages through the selectPage callback. OK and Save first check posting rights, and OK and Cancel
 * write an entry to the patient log.
 */
#include "inpatient/clearance_slip.h"

#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "inpatient/account_actions.h"
#include "inpatient/account_rules.h"
#include "inpatient/clearance_page.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "workspace/admission_header_panel.h"
#include "workspace/admission_state.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace inpatient {

ClearanceSlip::ClearanceSlip(ClearancePage& page, const workspace::AdmissionState& state,
                             const workspace::AdmissionHeaderPanel& header,
                             std::function<void(int)> selectPage, QObject* parent,
                             bool certificateBlank)
    : QObject(parent), m_page(page), m_state(state), m_header(header),
      m_selectPage(std::move(selectPage)), m_certificateBlank(certificateBlank) {
    // Each button runs its handler through ui::connectGuarded, with this object as the context of
    // the connection.
    ui::connectGuarded(page.cmdClearanceSlip, &QPushButton::clicked, this,
                       [this] { cmdClearanceSlip_Click(); });
    ui::connectGuarded(page.cmdSaveTime, &QPushButton::clicked, this,
                       [this] { cmdSaveTime_Click(); });
    ui::connectGuarded(page.cmdcancelClearanceslip, &QPushButton::clicked, this,
                       [this] { cmdcancelClearanceslip_Click(); });
}

void ClearanceSlip::cmdClearanceSlip_Click() {
    // A user without posting rights gets no slip and no log entry.
    if (!app::mayProcess(app::postingRights()))
        return;
    app::gPatients.Update_LogFile(app::gEmployeeCode, QStringLiteral("Click OK (Clearance Tab);"));
    {
        // The busy cursor lasts only while the certificate number is issued and the report is
        // loaded. It is released before the report window opens below.
        const ui::BusyCursor busy;
        // The number is used only once the slip opened; a failed open gives it back.
        account::issueCertificate(app::session(), [this](qint64 number) {
            // The report parameters are positional: address, patient name and sex, room,
            // effectivity date and time, employee name, certificate text, admission number,
            // remark, and the stay-until date and time.
            report::service().LoadReport(
                app::gReportPath + QStringLiteral("\\ClearanceSlip.rpt"),
                {app::gCompanyAddress, m_state.PatientFullName, m_state.PatientSex,
                 m_header.txtRoom->text(), account::slipDate(m_page.dtpDate->date()),
                 account::slipTime(m_page.txtTime->time()), app::gCurrentUser->employeename(),
                 account::certificateText(number, m_certificateBlank), m_state.AdmissionNumber,
                 m_page.txtClearanceRemark->text(), account::slipDate(m_page.dtpRoomDate->date()),
                 account::slipTime(m_page.dtpRoomTime->time())});
        });
    }
    // ShowReport runs after the load block even if issueCertificate did not call the loader.
    report::service().ShowReport(false, QStringLiteral("Clearance Slip"), false, true);
}

void ClearanceSlip::cmdSaveTime_Click() {
    if (!app::mayProcess(app::postingRights()))
        return;
    app::session().call(
        "Billing..sp_Billing_SaveBillingTime",
        {m_state.AdmissionNumber, QDateTime(QDate::currentDate(), m_page.dtStartTime->time())});
    // After the save, the workspace returns to page 0.
    m_selectPage(0);
}

// Cancel checks no rights. It writes a log entry and returns to page 0 without saving anything.
void ClearanceSlip::cmdcancelClearanceslip_Click() {
    app::gPatients.Update_LogFile(app::gEmployeeCode,
                                  QStringLiteral("Click Cancel (Clearance Tab);"));
    m_selectPage(0);
}

} // namespace inpatient
