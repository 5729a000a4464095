#pragma once

#include <QtGlobal>
#include <functional>

namespace testkit {

// The longest the event loop stood still while it ran for `ms`.
qint64 longestStall(int ms);

// Runs the event loop until `done` or `ms` passed; whether it is done.
bool waitFor(const std::function<bool()>& done, int ms);

} // namespace testkit
