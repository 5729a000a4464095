#include "db/server_probe.h"

#include "db/server_address.h"

#include <libpq-fe.h>
#include <mutex>
#include <thread>

namespace db {

struct ServerProbe::State {
    std::mutex lock;
    bool asking = false;
    bool answered = false;
};

ServerProbe::ServerProbe() : m_state(std::make_shared<State>()) {}

ServerProbe::~ServerProbe() = default;

void ServerProbe::ask(const QString& location) {
    {
        const std::lock_guard guard(m_state->lock);
        if (m_state->asking)
            return;
        m_state->asking = true;
        m_state->answered = false;
    }
    // Detached: a server that does not answer holds the question for the connect timeout,
    // which nothing should wait for, not even the program's end.
    std::thread([state = m_state, address = location.toUtf8()] {
        // The address's own options come after, so they win.
        const char* const keywords[] = {"connect_timeout", "dbname", nullptr};
        const char* const values[] = {kConnectTimeoutSeconds, address.constData(), nullptr};
        const bool answers = PQpingParams(keywords, values, 1) == PQPING_OK;
        const std::lock_guard guard(state->lock);
        state->asking = false;
        state->answered = answers;
    }).detach();
}

bool ServerProbe::takeAnswer() {
    const std::lock_guard guard(m_state->lock);
    const bool answered = m_state->answered;
    m_state->answered = false;
    return answered;
}

} // namespace db
