#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// Admission 260001's guarantor, admission 260050 charged at ward rates before its move to a
// private suite, the revenue code of consolidated visit bills, and three co-makers.
void accountMaintenanceDemo(db::Connection& c);

} // namespace server::demo
