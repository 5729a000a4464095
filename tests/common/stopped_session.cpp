/*
 * Stops one server session's process with SIGSTOP and starts a watchdog thread. The watchdog sends
 * SIGCONT after limitMs, or sooner once resume sets m_done and notifies it. otherSessions lists
 * the processes of the sessions a test may stop.
 */
#include "stopped_session.h"

#include "db/connection.h"

#include <chrono>
#include <signal.h>
#include <stdexcept>

namespace testkit {

StoppedSession::StoppedSession(qint64 pid, int limitMs) : m_pid(pid) {
    if (::kill(pid_t(pid), SIGSTOP) != 0)
        throw std::runtime_error("cannot stop the session's server process");
    m_watchdog = std::thread([this, limitMs] {
        std::unique_lock guard(m_lock);
        // The predicate keeps a spurious wakeup from ending the wait early. Either way SIGCONT
        // follows, and sending it to a running process changes nothing.
        m_resumed.wait_for(guard, std::chrono::milliseconds(limitMs), [this] { return m_done; });
        ::kill(pid_t(m_pid), SIGCONT);
    });
}

StoppedSession::~StoppedSession() {
    // resume comes before join, or the destructor would wait out the whole limit.
    resume();
    m_watchdog.join();
}

void StoppedSession::resume() {
    {
        const std::lock_guard guard(m_lock);
        m_done = true;
    }
    m_resumed.notify_all();
    ::kill(pid_t(m_pid), SIGCONT);
}

QList<qint64> otherSessions(db::Connection& admin) {
    QList<qint64> pids;
    for (db::Recordset r = admin.query("SELECT pid FROM pg_stat_activity WHERE datname = "
                                       "current_database() AND pid <> pg_backend_pid()");
         !r.eof(); r.next())
        pids << r.field(0).toLongLong();
    return pids;
}

} // namespace testkit
