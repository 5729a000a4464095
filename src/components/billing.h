#pragma once

#include "components/connected_component.h"

namespace components {

// Bill totals, closing and recalling bills, revenue-code and company searches, receivables.
class clsBilling : public ConnectedComponent {};

} // namespace components
