/*
 * Builds the out-patient shell with the second generation's settings and names it.
 */
#include "outpatient/frmOutPatient.h"

namespace outpatient {

frmOutPatient::frmOutPatient(QWidget* parent)
    : OutPatientShell(OutPatientShellSettings::secondGenerationShell(), parent) {
    setObjectName(QStringLiteral("frmOutPatient"));
}

} // namespace outpatient
