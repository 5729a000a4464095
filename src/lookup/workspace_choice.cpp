/*
 * Picks one of four workspace names and an in-patient flag; only a switch of exactly 1 gives the
 * unsuffixed window, and any other value gives the V1 one.
 */
#include "lookup/workspace_choice.h"

#include "base/numbers.h"

namespace lookup {

WorkspaceChoice chooseWorkspace(PatientType type, const QString& admissionNumber,
                                int activatePartitionV2) {
    const bool inPatient = type == PatientType::InPatient || base::isNumeric(admissionNumber);
    const bool second = activatePartitionV2 == 1;
    if (inPatient)
        return {true, second ? QStringLiteral("frmInPatient") : QStringLiteral("frmInPatientV1")};
    return {false, second ? QStringLiteral("frmOutPatient") : QStringLiteral("frmOutPatientV1")};
}

} // namespace lookup
