#pragma once

#include <QString>
#include <functional>

namespace db {

struct ServerAddress;

// Opens a connection to the server at `address` and closes it again without blocking: `wait`
// is told between short looks at its socket and ends the knock when it answers false, as does
// the address's connect timeout. "" when the server took the connection, else why not in the
// client library's words. What tells a server that takes connections and never answers before
// the driver's own open would wait for it.
QString knock(const ServerAddress& address, const std::function<bool()>& wait);

// Why a knock failed when the server took the connection and did not answer in time.
inline constexpr const char* kUnansweredKnock = "timeout expired";

} // namespace db
