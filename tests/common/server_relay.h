#pragma once

#include <QString>
#include <atomic>
#include <thread>

namespace db {
class Connection;
}

namespace testkit {

// Stands for the network between a workstation and the test server: a port on 127.0.0.1 that
// passes each connection on to the server's Unix socket until it falls silent, when it keeps
// every connection open, takes new ones and passes nothing either way, as a hung server or a
// middlebox does; answering again, it passes on what waited. Runs on a thread of its own and
// stops by itself after two minutes.
class ServerRelay {
public:
    // `socket` is the server's socket file (".../.s.PGSQL.5432").
    explicit ServerRelay(const QString& socket);
    ~ServerRelay();
    ServerRelay(const ServerRelay&) = delete;
    ServerRelay& operator=(const ServerRelay&) = delete;

    int port() const { return m_port; }
    void fallSilent() { m_silent = true; }
    void answerAgain() { m_silent = false; }
    // While held, new connections are taken and passed nothing, as by a server whose main
    // process hangs; the open ones go on.
    void holdNewConnections(bool held) { m_newHeld = held; }
    // Falls silent as soon as a connection the server answered sends again: as a server that
    // stops in the milliseconds after it took a session.
    void fallSilentOnceConnected() { m_silentOnceConnected = true; }

private:
    void relay();

    QString m_socket;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_silent{false};
    std::atomic<bool> m_newHeld{false};
    std::atomic<bool> m_silentOnceConnected{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The socket file of the server `connection` is on.
QString serverSocket(db::Connection& connection);

// The address of the database `location` names, reached through `relay`, that the client
// library waits `connectTimeoutSeconds` for.
QString addressThrough(const ServerRelay& relay, const QString& location,
                       int connectTimeoutSeconds);

} // namespace testkit
