#pragma once

#include <functional>

namespace app {

// Runs a timer's look at the database (a notice poll) on the session, unless that could hold
// the screen: while the session's server is away, the poll is skipped and whether the server
// answers again is asked off the screen's thread; the poll after its answer opens a new
// session, as does the clerk's next action. A failure is not told, a message each minute would
// only bury the clerk. Returns whether `poll` ran to its end.
bool runPoll(const std::function<void()>& poll);

} // namespace app
