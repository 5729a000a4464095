#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace app {

// Runs a timer's look at the database (a notice poll) on the session, unless that could hold
// the screen: while the session's server is away, the poll is skipped and whether the server
// answers again is asked off the screen's thread; the poll after its answer opens a new
// session, as does the clerk's next action. A failure is not told, a message each minute would
// only bury the clerk. Returns whether `poll` ran to its end.
bool runPoll(const std::function<void()>& poll);

// Asks the main window's polls on a connection and a thread of their own, so that a server that
// does not answer never holds the screen. A poll whose last question is still out is not asked
// again; an answer reaches the screen's thread at once when it comes quickly, else as it comes.
// A failure is not told, as with runPoll.
class PollThread {
public:
    PollThread();
    // Abandons a question under way.
    ~PollThread();
    PollThread(const PollThread&) = delete;
    PollThread& operator=(const PollThread&) = delete;

    // Asks whether the procedure (of no arguments) returns rows, on the session's databases;
    // `answer` runs on the screen's thread with the outcome.
    void askRows(const QString& procedure, std::function<void(bool rows)> answer);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace app
