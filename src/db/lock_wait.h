#pragma once

#include <QtGlobal>

namespace db {

// One turn of the wait for another connection's lock on a data folder, as every connection of
// the program waits: false once `timeoutMs` have passed, else a short sleep and true (try again).
bool waitForLockAgain(qint64 waitedMs, int timeoutMs);

} // namespace db
