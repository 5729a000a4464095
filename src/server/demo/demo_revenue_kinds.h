#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// Gives every demo revenue code the item kind a hospital's code table has: "Y" where the
// items are kept (medicines, supplies, the operating room, miscellaneous), "N" for the exam
// sections, the rooms, doctors' fees, payments and discounts.
void revenueItemKinds(db::Connection& connection);

} // namespace server::demo
