#pragma once

#include <QList>
#include <QtGlobal>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace db {
class Connection;
}

namespace testkit {

// While it lives, the server process of one session is stopped: its connection stays open and
// takes what is sent, and nothing is answered, as a hung server does. Continued when it goes,
// or by itself after `limitMs`, so that a program that waits without bound ends its test anyway.
class StoppedSession {
public:
    // `pid` is the session's process on the server (pg_backend_pid()).
    explicit StoppedSession(qint64 pid, int limitMs = 15000);
    ~StoppedSession();
    StoppedSession(const StoppedSession&) = delete;
    StoppedSession& operator=(const StoppedSession&) = delete;

    // Lets the session's process go on.
    void resume();

private:
    qint64 m_pid;
    std::mutex m_lock;
    std::condition_variable m_resumed;
    bool m_done = false;
    std::thread m_watchdog;
};

// The server processes of the sessions on `admin`'s database other than admin's own.
QList<qint64> otherSessions(db::Connection& admin);

} // namespace testkit
