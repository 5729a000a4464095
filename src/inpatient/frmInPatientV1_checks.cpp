/*
 * Forwards the workspace's discount and VAT-exempt checks to the admission checks with the current
 * session; the VAT check is keyed on the header's ID number text as typed, untrimmed.
 */
#include "inpatient/frmInPatientV1.h"

#include "app/session.h"
#include "workspace/admission_header_panel.h"

#include <QLineEdit>

namespace inpatient {

bool frmInPatientV1::IsDiscountRevenue(const QString& RevenueID) {
    return m_checks.IsDiscountRevenue(app::session(), RevenueID);
}

bool frmInPatientV1::IsDiscountRange(const QString& IDNum) {
    return m_checks.IsDiscountRange(app::session(), IDNum);
}

bool frmInPatientV1::CheckIfVatExemptChargesExists() {
    return AdmissionChecks::CheckIfVatExemptChargesExists(app::session(),
                                                          m_header->txtIDNum->text());
}

} // namespace inpatient
