#include "app/polls.h"

#include "app/session.h"
#include "db/connection.h"
#include "db/server_address.h"
#include "db/server_probe.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QSet>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace app {

namespace {

// How long the screen waits for a poll's answer before it lets it come later: a server that
// answers at once is shown at once.
constexpr auto kQuickAnswer = std::chrono::milliseconds(300);

} // namespace

struct PollThread::State {
    // One without a procedure only connects.
    struct Question {
        QString location;
        QString procedure;
        QVariantList args;
    };
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Question> questions;
    // Answers not yet handed to the screen, by procedure; none for a question that failed.
    QHash<QString, std::optional<db::Recordset>> answers;
    // Procedures asked and not answered yet.
    QSet<QString> out;
    // Read unlocked by a knock, which ends when it is set.
    std::atomic<bool> stopping{false};
    db::Connection* connection = nullptr;
    // Lives on the screen's thread: where the worker posts its answers to.
    QObject mailbox;
    std::thread worker;
    // Touched on the screen's thread only.
    QHash<QString, std::function<void(const db::Recordset&)>> receivers;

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
            std::optional<db::Recordset> rows;
            try {
                if (!connection || connection->dataFolder() != question.location ||
                    !connection->sessionOpen()) {
                    setConnection(nullptr);
                    connection.reset();
                    connection = open(question.location);
                    setConnection(connection.get());
                }
                if (connection && !question.procedure.isEmpty())
                    rows = connection->call(question.procedure, question.args);
            } catch (const std::exception&) {
                // Told by nothing: the next poll asks again.
            }
            if (question.procedure.isEmpty())
                continue;
            {
                const std::lock_guard guard(lock);
                out.remove(question.procedure);
                answers.insert(question.procedure, std::move(rows));
            }
            changed.notify_all();
            QMetaObject::invokeMethod(&mailbox, [this] { deliverAll(); }, Qt::QueuedConnection);
        }
        setConnection(nullptr);
    }

    // None when the server did not take the connection or the thread stops meanwhile.
    std::unique_ptr<db::Connection> open(const QString& location) {
        // Knocked first: the driver's open would hold the thread, and the program's close
        // with it, for a silent server's whole connect timeout.
        if (db::isServerLocation(location) &&
            !db::knock(db::ServerAddress::parse(location), [this] { return !stopping; }).isEmpty())
            return nullptr;
        db::OpenOptions options;
        options.createMissing = false;
        return std::make_unique<db::Connection>(location, options);
    }

    void setConnection(db::Connection* c) {
        const std::lock_guard guard(lock);
        connection = c;
        if (c && stopping)
            c->abandonWaits();
    }

    void deliverAll() {
        QHash<QString, std::optional<db::Recordset>> taken;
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
    // Connected at once, so that the first poll is answered as quickly as the next ones.
    try {
        m_state->questions.push_back({session().dataFolder(), {}, {}});
    } catch (const std::exception&) {
        // No session yet: the first poll connects.
    }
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

void PollThread::ask(const QString& procedure, const QVariantList& args,
                     std::function<void(const db::Recordset& rows)> answer) {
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
        m_state->questions.push_back({location, procedure, args});
        m_state->changed.notify_all();
        m_state->changed.wait_for(guard, kQuickAnswer,
                                  [&] { return m_state->answers.contains(procedure); });
    }
    m_state->deliverAll();
}

void PollThread::askRows(const QString& procedure, std::function<void(bool rows)> answer) {
    ask(procedure, {},
        [answer = std::move(answer)](const db::Recordset& rows) { answer(!rows.eof()); });
}

} // namespace app
