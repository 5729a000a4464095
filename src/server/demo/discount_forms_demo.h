#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// The levels of the senior citizen's discount, the rate-entry rows and the discount codes of
// the employee rates.
void discountFormsDemo(db::Connection& c);

// 260001's senior-citizen discount of 500.00, saved as the discount window saves it: its
// details under a drawn control number and the line on the bill, dated as the demo's.
void seniorDiscountDemo(db::Connection& c);

} // namespace server::demo
