#pragma once

namespace db {
class Connection;
}

namespace server::demo {

// What the main menu's daily lists show on the day the demo folder is made: an admission and a
// visit discharged that day, and an admission staying past the time its notice allows.
void mainMenuDemo(db::Connection& c);

} // namespace server::demo
