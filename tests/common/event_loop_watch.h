#pragma once

#include <QtGlobal>

namespace testkit {

// The longest the event loop stood still while it ran for `ms`.
qint64 longestStall(int ms);

} // namespace testkit
