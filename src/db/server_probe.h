#pragma once

#include <QString>
#include <memory>

namespace db {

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
