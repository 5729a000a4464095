#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// Admission 260001 came in on the ward and moved to its private room the next day.
void roomHistoryDemo(db::Connection& c);

} // namespace server::demo
