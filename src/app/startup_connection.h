#pragma once

#include <functional>
#include <memory>

namespace db {
class Connection;
}

namespace app {

// Opens a connection, given how long it may wait for another workstation's lock.
using Opener = std::function<std::unique_ptr<db::Connection>(int busyTimeoutMs)>;

// How long start-up waits for a held database before it says so.
constexpr int kStartupPatienceMs = 3000;

// Opens the session's connection under the busy pointer. When another workstation holds the
// database past `patienceMs`, the clerk is told so and chooses to wait again or give up
// (nothing is returned then). What the opening did that the clerk must know is told first.
// The connection returned waits as long as a session's does.
std::unique_ptr<db::Connection> openWhenFree(const Opener& open,
                                             int patienceMs = kStartupPatienceMs);

} // namespace app
