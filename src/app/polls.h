#pragma once

#include "db/recordset.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace app {

// Asks a window's timed polls (the main window's, the notice windows') on a connection and a
// thread of their own, so that a server that does not answer never holds the screen. A poll
// whose last question is still out is not asked again; an answer reaches the screen's thread at
// once when it comes quickly, else as it comes. A failure is not told, a message each minute
// would only bury the clerk: the next poll asks again.
class PollThread {
public:
    PollThread();
    // Gives up a question under way, a connect to a silent server too, without waiting for it.
    ~PollThread();
    PollThread(const PollThread&) = delete;
    PollThread& operator=(const PollThread&) = delete;

    // Runs the procedure with its arguments on the session's databases; `answer` runs on the
    // screen's thread with its rows. One question of a procedure is out at a time.
    void ask(const QString& procedure, const QVariantList& args,
             std::function<void(const db::Recordset& rows)> answer);
    // Whether the procedure (of no arguments) returns rows.
    void askRows(const QString& procedure, std::function<void(bool rows)> answer);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace app
