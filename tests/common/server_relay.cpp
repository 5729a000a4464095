/*
 * Runs a loopback TCP relay on its own thread, forwarding each accepted connection to a PostgreSQL
 * Unix socket, so a test can make the server go silent. Accepted connections wait in a held list
 * until the relay is neither silent nor holding new ones. Each is then paired with a fresh socket
 * connection. The loop polls both sides of every pair and copies data across. m_silent stops all
 * reading, and m_silentOnceConnected sets it as soon as a workstation sends something after its
 * server has answered. The thread ends on m_stop or after kLifetime, closing every descriptor it
 * holds.
 */
#include "server_relay.h"

#include "db/connection.h"
#include "db/server_address.h"

#include <arpa/inet.h>
#include <chrono>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace testkit {

namespace {

// The relay thread ends on its own after this long, even while the ServerRelay lives on, and
// closes every connection.
constexpr auto kLifetime = std::chrono::minutes(2);

int connectTo(const QString& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = socketPath.toLocal8Bit();
    // The path and its terminating zero must fit in sun_path. The address was zeroed, so the copy
    // leaves it terminated.
    if (fd < 0 || size_t(path.size()) >= sizeof(address.sun_path)) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    std::copy(path.begin(), path.end(), address.sun_path);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Passes what one side sent to the other; false when the side is gone.
bool pass(int from, int to) {
    // Data moves in chunks of up to 64 KiB; a larger message takes several poll rounds.
    char buffer[65536];
    const ssize_t read = ::recv(from, buffer, sizeof(buffer), 0);
    // Zero means the peer closed, and a negative value means an error; both end the pair.
    if (read <= 0)
        return false;
    for (ssize_t sent = 0; sent < read;) {
        // With MSG_NOSIGNAL, sending to a closed peer returns an error instead of raising SIGPIPE
        // in the test process.
        const ssize_t n = ::send(to, buffer + sent, size_t(read - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

} // namespace

QString serverSocket(db::Connection& connection) {
    // Takes the first entry of a comma-separated directory list: "/tmp, /var/run" with port 5432
    // gives "/tmp/.s.PGSQL.5432".
    const QString folder = connection.scalar("SHOW unix_socket_directories")
                               .toString()
                               .section(QLatin1Char(','), 0, 0)
                               .trimmed();
    return folder + QStringLiteral("/.s.PGSQL.") + connection.scalar("SHOW port").toString();
}

QString addressThrough(const ServerRelay& relay, const QString& location,
                       int connectTimeoutSeconds) {
    const db::ServerAddress direct = db::ServerAddress::parse(location);
    // Keeps the user and database from location but routes through the relay's port on 127.0.0.1.
    // connect_timeout limits how long a client waits on a silent relay.
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3?connect_timeout=%4")
        .arg(direct.user)
        .arg(relay.port())
        .arg(direct.database)
        .arg(connectTimeoutSeconds);
}

ServerRelay::ServerRelay(const QString& socket) : m_socket(socket) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is left at 0, so the kernel picks a free one, which getsockname reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    // The thread is started last, once m_port is set.
    m_thread = std::thread([this] { relay(); });
}

ServerRelay::~ServerRelay() {
    // The loop checks m_stop after each poll, which lasts at most 20 ms, so the join waits about
    // that long.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

void ServerRelay::relay() {
    // Each relayed connection by its workstation side, with its server side; the connections
    // taken while silent or held, passed on once it answers again.
    std::map<int, int> pairs;
    std::vector<int> held;
    // The server sides that have sent something.
    std::set<int> answered;
    const auto deadline = std::chrono::steady_clock::now() + kLifetime;
    while (!m_stop && std::chrono::steady_clock::now() < deadline) {
        const bool silent = m_silent;
        // While silent, or while m_newHeld is set, accepted connections stay in held without a
        // server side.
        if (!silent && !m_newHeld) {
            for (const int workstation : held) {
                const int server = connectTo(m_socket);
                // If the server socket cannot be reached, the workstation side is closed, so the
                // client sees a dropped connection.
                if (server < 0)
                    ::close(workstation);
                else
                    pairs[workstation] = server;
            }
            held.clear();
        }
        // While silent, what either side sends stays unread: every connection stays open.
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        // While silent, only the listener is watched, so new connections are still accepted into
        // held.
        if (!silent)
            for (const auto& [workstation, server] : pairs) {
                watched.push_back({workstation, POLLIN, 0});
                watched.push_back({server, POLLIN, 0});
            }
        // The 20 ms timeout makes the loop recheck the stop, deadline and silence flags.
        if (::poll(watched.data(), watched.size(), 20) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int workstation = ::accept(m_listener, nullptr, nullptr);
            if (workstation >= 0)
                held.push_back(workstation);
        }
        // watched holds the listener followed by workstation/server pairs, so i steps through the
        // odd entries. While silent, watched holds only the listener and this loop does not run.
        for (size_t i = 1; i + 1 < watched.size(); i += 2) {
            const int workstation = watched[i].fd;
            const int server = watched[i + 1].fd;
            if (watched[i + 1].revents & POLLIN)
                answered.insert(server);
            // Once a pair's server has answered, the workstation's next send turns the relay
            // silent before that data is passed on. The break leaves the remaining pairs for a
            // later round, with their data still unread.
            if (m_silentOnceConnected && answered.count(server) && (watched[i].revents & POLLIN)) {
                m_silent = true;
                break;
            }
            // POLLHUP also leads to a pass, where a read of zero ends the pair. The workstation
            // side is handled first.
            const bool open =
                (!(watched[i].revents & (POLLIN | POLLHUP)) || pass(workstation, server)) &&
                (!(watched[i + 1].revents & (POLLIN | POLLHUP)) || pass(server, workstation));
            if (!open) {
                ::close(workstation);
                ::close(server);
                // watched holds its own copies of the descriptors, so erasing from pairs here does
                // not disturb the loop.
                pairs.erase(workstation);
                answered.erase(server);
            }
        }
    }
    // Whether stopped or timed out, every paired and held descriptor is closed before the thread
    // ends.
    for (const auto& [workstation, server] : pairs) {
        ::close(workstation);
        ::close(server);
    }
    for (const int fd : held)
        ::close(fd);
}

} // namespace testkit
