#include "workspace/statement_period.h"

#include "workspace/guarantor_slots.h"

namespace workspace {

StatementPeriod* openStatementPeriod(const WorkspaceKind& kind) {
    // The open workspace of a kind is the one that handed in its slots.
    return dynamic_cast<StatementPeriod*>(&openSlots(kind));
}

} // namespace workspace
