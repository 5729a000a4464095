#pragma once

#include "lookup/search_criteria.h"

#include <QString>

namespace lookup {

// Which workspace opens a row: the in-patient one when the list shows in-patients or the
// admission number reads as a number, the out-patient one otherwise; the second generation
// when ActivatePartitionV2 is 1.
struct WorkspaceChoice {
    bool inPatient = false;
    QString window;
};
WorkspaceChoice chooseWorkspace(PatientType type, const QString& admissionNumber,
                                int activatePartitionV2);

} // namespace lookup
