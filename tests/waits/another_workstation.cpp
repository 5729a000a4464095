/*
 * Runs a statement in a transaction on a second libpq connection and thread, keeping what it takes
 * for a set time while polling pg_locks, so tests can make the program's own statements wait.
 */
#include "another_workstation.h"

#include <chrono>
#include <future>
#include <libpq-fe.h>

namespace testkit {

std::thread holdFor(const QString& location, const char* statement, int ms, Held* held) {
    std::promise<void> locked;
    std::future<void> holding = locked.get_future();
    std::thread holder([location, statement, ms, held, locked = std::move(locked)]() mutable {
        PGconn* other = PQconnectdb(location.toUtf8().constData());
        PQclear(PQexec(other, "BEGIN"));
        PQclear(PQexec(other, statement));
        // Signalled only after the statement has returned, so the caller of holdFor goes on once
        // the hold is taken.
        locked.set_value();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            PGresult* waiting = PQexec(other, "SELECT 1 FROM pg_locks WHERE NOT granted");
            // Any ungranted lock on the server counts, not only one blocked by this hold.
            if (held && PQntuples(waiting) > 0)
                held->waitedOn = true;
            PQclear(waiting);
        }
        if (held)
            held->lettingGo = true;
        // The rollback lets go of whatever the statement took.
        PQclear(PQexec(other, "ROLLBACK"));
        PQfinish(other);
    });
    // The returned thread still runs until `ms` pass and must be joined.
    holding.wait();
    return holder;
}

} // namespace testkit
