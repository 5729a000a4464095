#pragma once

#include <QtGlobal>
#include <functional>

namespace testkit {

// The longest the event loop stood still while it ran for `ms`.
qint64 longestStall(int ms);

// Runs an event loop, as the program's main loop runs, until `done` holds or `timeoutMs` have
// passed; whether it holds. What the program leaves to its loop (a deletion, a close held in a
// statement's wait) is done as in the program, once control is back in that loop, where
// QTest::qWaitFor, running before any loop, would have it done in the first box's.
bool loopUntil(const std::function<bool()>& done, int timeoutMs);

} // namespace testkit
