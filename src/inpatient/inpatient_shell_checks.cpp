/*
 * Thin wrappers that answer discount, VAT-exempt, PHIC accreditation and multiple-company
 * questions for the loaded admission. Each one passes the current session and the admission number
 * or header text to m_checks, AdmissionChecks or a workspace helper. None keeps state of its own.
 * Some read the header's txtIDNum text and others read m_state.AdmissionNumber, so each follows
 * whichever of the two it reads.
 */
#include "inpatient/inpatient_shell.h"

#include "app/session.h"
#include "workspace/admission_header_panel.h"
#include "workspace/header_lookups.h"
#include "workspace/phic_accreditation.h"

#include <QLineEdit>

namespace inpatient {

bool InPatientShell::IsDiscountRevenue(const QString& RevenueID) {
    return m_checks.IsDiscountRevenue(app::session(), RevenueID);
}

bool InPatientShell::IsDiscountRange(const QString& IDNum) {
    return m_checks.IsDiscountRange(app::session(), IDNum);
}

// The admission number is taken from the header box, not from m_state, so the answer follows the
// number the header shows.
bool InPatientShell::CheckIfVatExemptChargesExists() {
    return AdmissionChecks::CheckIfVatExemptChargesExists(app::session(),
                                                          m_header->txtIDNum->text());
}

bool InPatientShell::IsPhicExpiredAlert(const QString& doctorCode) {
    return workspace::IsPhicExpiredAlert(app::session(), doctorCode,
                                         m_entry->grid->strPhicExpireDate);
}

bool InPatientShell::IsPhicExpired(const QString& doctorCode) {
    return workspace::IsPhicExpired(app::session(), doctorCode);
}

bool InPatientShell::isCompanyMultiple() const {
    return workspace::isCompanyMultiple(m_state.AdmissionNumber);
}

} // namespace inpatient
