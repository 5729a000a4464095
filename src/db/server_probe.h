#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace db {

struct ServerAddress;

// Opens a connection to the server at `address` and closes it again without blocking: `wait`
// is told between short looks at its socket and ends the knock when it answers false, as does
// the address's connect timeout. "" when the server took the connection, else why not in the
// client library's words. What tells a server that takes connections and never answers before
// the driver's own open would wait for it.
QString knock(const ServerAddress& address, const std::function<bool()>& wait);

// Asks whether the database server at an address answers, on a thread of its own: the
// screen's thread never waits for a server that takes connections and never answers. A
// question under way when the probe goes is left to end by itself.
class ServerProbe {
public:
    ServerProbe();
    ~ServerProbe();
    ServerProbe(const ServerProbe&) = delete;
    ServerProbe& operator=(const ServerProbe&) = delete;

    // Starts asking the server at `location` (a postgresql:// address), unless a question is
    // under way.
    void ask(const QString& location);
    // True once after a question found the server answering.
    bool takeAnswer();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace db
