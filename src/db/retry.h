#pragma once

#include "db/db_error.h"

namespace db {

class Connection;

// How many times one save is run in all when it keeps meeting other workstations' saves.
inline constexpr int kSaveAttempts = 5;

// Whether a save that failed with `error` on its `attempt`-th run may run again: only a
// conflict with another workstation's save, or a session the server ended before the save was
// stored, and only when the save was the whole transaction
// (inside a caller's, only the caller's whole save may run again). Waits a moment before
// saying yes. When the attempts are spent, raises the save-failure message instead.
bool mayRunAgain(Connection& c, const DbError& error, int attempt);

// Runs `save`, one whole transaction of its own that starts afresh on every run, again when it
// met another workstation's save at the same moment: so a save is wholly done or, after
// kSaveAttempts, refused with the save-failure message, never half done.
template <typename Save> auto retrySave(Connection& c, Save&& save) -> decltype(save()) {
    for (int attempt = 1;; ++attempt) {
        try {
            return save();
        } catch (const DbError& e) {
            if (!mayRunAgain(c, e, attempt))
                throw;
        }
    }
}

} // namespace db
