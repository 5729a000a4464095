#pragma once

#include "soa/statement_inputs.h"

namespace workspace {
struct AdmissionState;
class AdmissionHeaderPanel;
class SOAPage;
struct StoredStatement;
} // namespace workspace

namespace soa {

// What a statement reads alike of either kind of workspace: the kept state, the header's boxes
// and the S.O.A. page as they stand. The workspace adds what it keeps its own way (room rate,
// credit limit, remark, patient class, professional fee, slot accounts).
StatementInputs workspaceInputs(const workspace::AdmissionState& state,
                                const workspace::AdmissionHeaderPanel& header,
                                const workspace::SOAPage& page);

// An admission's statement reads the bill as stored, not as the page last showed it: the
// totals and every slot of its layout (`in.slotOrder()`), followed there by the slots of the
// payers the layout has no slot for; and for a bill split among several accounts (`multiple`)
// the account list as Refresh would fill it from those slots, the clerk's pick kept while it is
// still listed, else the first.
void takeStoredBill(StatementInputs& in, const workspace::StoredStatement& stored, bool multiple);

} // namespace soa
