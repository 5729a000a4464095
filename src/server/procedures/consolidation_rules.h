#pragma once

#include <QString>

namespace server {

// Rows OPDIDNum, HospNum, IDNum, AdmDate, OPDDate, RoomID: each unbilled visit with posted
// lines and not yet consolidated whose patient has an open admission (numeric number, neither
// billed nor discharged) that has no consolidation of its own. The waiting list and the
// notice poll read the same rows, so the notice shows exactly when the list has some.
QString consolidationCandidatesSql();

} // namespace server
