#pragma once

#include <functional>
#include <memory>

namespace db {
class Connection;
}

namespace components {

// Opens the session's connection to the hospital's databases; called once the user has typed
// a login, so that giving up never touches the database. Returns nothing when the clerk gave
// up waiting for a database another workstation holds.
using Connector = std::function<std::unique_ptr<db::Connection>()>;

} // namespace components
