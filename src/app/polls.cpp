#include "app/polls.h"

#include "app/session.h"
#include "db/connection.h"
#include "db/server_probe.h"

#include <exception>

namespace app {

namespace {

class HeldReopening {
public:
    HeldReopening(db::Connection& c, bool held) : m_connection(c) { c.holdReopening(held); }
    ~HeldReopening() { m_connection.holdReopening(false); }
    HeldReopening(const HeldReopening&) = delete;
    HeldReopening& operator=(const HeldReopening&) = delete;

private:
    db::Connection& m_connection;
};

} // namespace

bool runPoll(const std::function<void()>& poll) {
    static db::ServerProbe probe;
    try {
        db::Connection& c = session();
        // An answer counts for the poll after its question only.
        const bool answered = probe.takeAnswer();
        const bool open = c.sessionOpen();
        if (!open && !answered) {
            probe.ask(c.dataFolder());
            return false;
        }
        const HeldReopening hold(c, open);
        poll();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace app
