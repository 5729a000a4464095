#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// Out-patient and emergency visits as the out-patient workspace shows them.
void outPatientVisits(db::Connection& c);

} // namespace server::demo
