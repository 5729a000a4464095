#pragma once

namespace db {
class Connection;
}

namespace app {

// The session's connection, on which every statement of the program runs; raises when no
// user has logged in.
db::Connection& session();

} // namespace app
