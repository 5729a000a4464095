/*
 * Builds the out-patient shell with the first generation's settings and names it.
 */
#include "outpatient/frmOutPatientV1.h"

namespace outpatient {

frmOutPatientV1::frmOutPatientV1(QWidget* parent)
    : OutPatientShell(OutPatientShellSettings::firstGenerationShell(), parent) {
    setObjectName(QStringLiteral("frmOutPatientV1"));
}

} // namespace outpatient
