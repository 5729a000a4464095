#pragma once

#include "workspace/workspace_kind.h"

#include <QString>

namespace workspace {
class GuarantorSlots;
}

namespace partition {

// The workspace a partition or LOA window was opened from, told by the bill's number
// (numeric: an admission) and the program's partition generation switch.
workspace::WorkspaceKind callingKind(const QString& idNum);
// Its guarantor slots; empty when no such workspace is open.
workspace::GuarantorSlots& callingSlots(const QString& idNum);
// A second-generation workspace with its account list showing is shown the account chosen.
void showAccountInWorkspace(const QString& idNum, const QString& account);

} // namespace partition
