/*
 * Builds the workspace from the shared shell's second-generation settings, adding nothing.
 */
#include "inpatient/frmInPatient.h"

namespace inpatient {

frmInPatient::frmInPatient(QWidget* parent)
    : InPatientShell(InPatientShellSettings::secondGenerationShell(), parent) {}

} // namespace inpatient
