#include "app/polls.h"

#include "app/session.h"
#include "db/connection.h"
#include "db/server_probe.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QSet>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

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

// How long the screen waits for a poll's answer before it lets it come later: a server that
// answers at once is shown at once.
constexpr auto kQuickAnswer = std::chrono::milliseconds(300);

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

struct PollThread::State {
    struct Question {
        QString location;
        QString procedure;
    };
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Question> questions;
    // Answers not yet handed to the screen, by procedure; none for a question that failed.
    QHash<QString, std::optional<bool>> answers;
    // Procedures asked and not answered yet.
    QSet<QString> out;
    db::Connection* connection = nullptr;
    bool stopping = false;
    // Lives on the screen's thread: where the worker posts its answers to.
    QObject mailbox;
    std::thread worker;
    // Touched on the screen's thread only.
    QHash<QString, std::function<void(bool)>> receivers;

    void work() {
        std::unique_ptr<db::Connection> connection;
        for (;;) {
            Question question;
            {
                std::unique_lock guard(lock);
                changed.wait(guard, [this] { return stopping || !questions.empty(); });
                if (stopping)
                    break;
                question = questions.front();
                questions.pop_front();
            }
            std::optional<bool> rows;
            try {
                if (!connection || connection->dataFolder() != question.location ||
                    !connection->sessionOpen()) {
                    setConnection(nullptr);
                    connection.reset();
                    db::OpenOptions options;
                    options.createMissing = false;
                    connection = std::make_unique<db::Connection>(question.location, options);
                    setConnection(connection.get());
                }
                rows = !connection->call(question.procedure).eof();
            } catch (const std::exception&) {
                // Told by nothing: the next poll asks again.
            }
            {
                const std::lock_guard guard(lock);
                out.remove(question.procedure);
                answers.insert(question.procedure, rows);
            }
            changed.notify_all();
            QMetaObject::invokeMethod(&mailbox, [this] { deliverAll(); }, Qt::QueuedConnection);
        }
        setConnection(nullptr);
    }

    void setConnection(db::Connection* c) {
        const std::lock_guard guard(lock);
        connection = c;
        if (c && stopping)
            c->abandonWaits();
    }

    void deliverAll() {
        QHash<QString, std::optional<bool>> taken;
        {
            const std::lock_guard guard(lock);
            taken.swap(answers);
        }
        for (auto it = taken.cbegin(); it != taken.cend(); ++it)
            if (it.value() && receivers.contains(it.key()))
                receivers.value(it.key())(*it.value());
    }
};

PollThread::PollThread() : m_state(std::make_unique<State>()) {
    m_state->worker = std::thread([state = m_state.get()] { state->work(); });
}

PollThread::~PollThread() {
    {
        const std::lock_guard guard(m_state->lock);
        m_state->stopping = true;
        if (m_state->connection)
            m_state->connection->abandonWaits();
    }
    m_state->changed.notify_all();
    m_state->worker.join();
}

void PollThread::askRows(const QString& procedure, std::function<void(bool rows)> answer) {
    QString location;
    try {
        location = session().dataFolder();
    } catch (const std::exception&) {
        return;
    }
    m_state->receivers.insert(procedure, std::move(answer));
    {
        std::unique_lock guard(m_state->lock);
        if (m_state->out.contains(procedure))
            return;
        m_state->out.insert(procedure);
        m_state->questions.push_back({location, procedure});
        m_state->changed.notify_all();
        m_state->changed.wait_for(guard, kQuickAnswer,
                                  [&] { return m_state->answers.contains(procedure); });
    }
    m_state->deliverAll();
}

} // namespace app
