#pragma once

#include "soa/statement_inputs.h"

namespace workspace {
struct AdmissionState;
class AdmissionHeaderPanel;
class SOAPage;
} // namespace workspace

namespace soa {

// What a statement reads alike of either kind of workspace: the kept state, the header's boxes
// and the S.O.A. page as they stand. The workspace adds what it keeps its own way (room rate,
// credit limit, remark, patient class, professional fee, slot accounts).
StatementInputs workspaceInputs(const workspace::AdmissionState& state,
                                const workspace::AdmissionHeaderPanel& header,
                                const workspace::SOAPage& page);

} // namespace soa
