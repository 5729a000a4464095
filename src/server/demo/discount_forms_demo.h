#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// The levels of the senior citizen's discount, the rate-entry rows and the discount codes of
// the employee rates.
void discountFormsDemo(db::Connection& c);

} // namespace server::demo
