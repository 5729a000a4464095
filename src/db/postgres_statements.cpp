#include "db/postgres_statements.h"

#include "base/control_characters.h"
#include "db/postgres_backend.h"
#include "db/server_session.h"
#include "db/sql_scanner.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <chrono>
#include <condition_variable>
#include <future>
#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace db {

namespace {

// The server's numbers for the types whose values the program reads as other than text.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The values of one run as the client library takes them: text (bytes for a byte array), and
// a type only where the place a value stands cannot give one.
class Parameters {
public:
    void add(const QVariant& value, bool nullTest) {
        // A test for NULL gives the server no type to infer.
        Oid type = nullTest ? Oid(kText) : Oid(0);
        int format = 0;
        QByteArray data;
        if (value.isNull()) {
            // Sent as NULL, whatever its type.
        } else if (value.typeId() == QMetaType::QByteArray) {
            data = value.toByteArray();
            type = kBytea;
            format = 1;
        } else {
            const QString text = value.toString();
            // An empty text stays text: SQLite compares it with a date as text (before every
            // date), where the server would read an untyped '' as a date and refuse it.
            if (text.isEmpty() && value.typeId() == QMetaType::QString)
                type = kText;
            data = text.toUtf8();
        }
        m_null.push_back(value.isNull());
        m_data.push_back(std::move(data));
        m_types.push_back(type);
        m_formats.push_back(format);
    }

    bool send(PGconn* connection, const QByteArray& sql) {
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (size_t i = 0; i < m_data.size(); ++i) {
            values.push_back(m_null[i] ? nullptr : m_data[i].constData());
            lengths.push_back(int(m_data[i].size()));
        }
        return PQsendQueryParams(connection, sql.constData(), int(m_data.size()), m_types.data(),
                                 values.data(), lengths.data(), m_formats.data(), 0) == 1;
    }

private:
    std::vector<QByteArray> m_data;
    std::vector<bool> m_null;
    std::vector<Oid> m_types;
    std::vector<int> m_formats;
};

// "? IS NULL", "? IS NOT NULL" after the parameter that ends before `at`.
bool isNullTest(const QString& sql, int at) {
    int i = skipBlanks(sql, at);
    const int is = matchWord(sql, i, QLatin1String("IS"));
    if (!is)
        return false;
    i = skipBlanks(sql, i + is);
    if (const int negated = matchWord(sql, i, QLatin1String("NOT")))
        i = skipBlanks(sql, i + negated);
    return matchWord(sql, i, QLatin1String("NULL")) > 0;
}

// A value as the embedded backend gives it: dates as the program's ISO text, truth and whole
// numbers as integers, other numbers as doubles, NULL as a null string.
QVariant valueOf(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column))
        return QVariant(QMetaType::fromType<QString>());
    const char* text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (PQftype(result, column)) {
    case kBool:
        return QVariant(qlonglong(text[0] == 't'));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return QVariant(QByteArray::fromRawData(text, length).toLongLong());
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return QVariant(QByteArray::fromRawData(text, length).toDouble());
    case kTimestamp:
    case kTimestampTz:
        // To the second, as the program keeps its times.
        return QVariant(QString::fromLatin1(text, std::min(length, 19)));
    case kBytea: {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        const QByteArray data(reinterpret_cast<const char*>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return QVariant(data);
    }
    default:
        return QVariant(QString::fromUtf8(text, length));
    }
}

PGconn* handleOf(const QSqlDriver* driver) {
    const QVariant handle = driver ? driver->handle() : QVariant();
    // The driver names the handle's type by the client library's own struct.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

// The server's words and code for a run that failed; false when it did not.
bool failed(PGconn* connection, const PGresult* result, StatementFailure& failure) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return false;
    const char* text = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
    failure.text = QString::fromUtf8(text).trimmed();
    failure.code =
        result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    // The client library's own failures carry no code; a session it lost is a connection failure.
    if (failure.code.isEmpty() && PQstatus(connection) == CONNECTION_BAD)
        failure.code = QStringLiteral("08006");
    return true;
}

// One look at the socket: short, so that the screen gets its turn between looks.
constexpr int kSliceMs = 50;

// How long a cancelled statement's answer is waited for before its session is given up.
constexpr qint64 kSettleMs = 2000;

// Asks the server to stop the statement, on a thread of its own: the request waits for the
// server to close it, which a server that does not answer never does. Ready once the server
// has had the request (or it could not be made).
std::shared_future<void> cancelAside(PGconn* connection) {
    PGcancel* cancel = PQgetCancel(connection);
    std::packaged_task<void()> ask([cancel] {
        if (!cancel)
            return;
        char why[256];
        PQcancel(cancel, why, sizeof(why));
        PQfreeCancel(cancel);
    });
    std::shared_future<void> asked = ask.get_future().share();
    std::thread(std::move(ask)).detach();
    return asked;
}

// Waits for the statement just sent and returns its last result, as PQexec does; null with
// `unanswered` set once `wait` says no more.
PGresult* awaitResult(PGconn* connection, const AnswerWait& wait, bool& unanswered) {
    QElapsedTimer waited;
    waited.start();
    // Whether the socket became ready within a slice, or the wait goes on.
    const auto look = [&](short events) {
        pollfd socket{PQsocket(connection), events, 0};
        return ::poll(&socket, 1, kSliceMs) != 0 || wait(waited.elapsed());
    };
    for (int pending; (pending = PQflush(connection)) == 1;) {
        if (!look(POLLIN | POLLOUT)) {
            unanswered = true;
            return nullptr;
        }
        PQconsumeInput(connection);
    }
    PGresult* last = nullptr;
    for (;;) {
        while (PQisBusy(connection)) {
            if (!look(POLLIN)) {
                PQclear(last);
                unanswered = true;
                return nullptr;
            }
            // A broken connection: the result below says so.
            if (!PQconsumeInput(connection))
                break;
        }
        PGresult* next = PQgetResult(connection);
        if (!next)
            return last;
        PQclear(last);
        last = next;
        if (PQstatus(connection) == CONNECTION_BAD)
            return last;
    }
}

QHash<QString, QString>& schemaSpellings() {
    static QHash<QString, QString> spellings;
    return spellings;
}

// A result column under the name the statement (or else the schema) spells it with; the
// server gives every unquoted name in lower case.
class Spellings {
public:
    explicit Spellings(const QString& sql) : m_sql(sql) {}
    QString of(const QString& name) {
        if (name != name.toLower())
            return name;
        if (!m_read)
            read();
        return m_spellings.value(name, schemaSpellings().value(name, name));
    }

private:
    void read() {
        m_read = true;
        QString previous;
        for (int i = 0; i < m_sql.size();) {
            if (!atWordStart(m_sql, i)) {
                ++i;
                continue;
            }
            int end = i;
            while (end < m_sql.size() && isWordChar(m_sql[end]))
                ++end;
            const QString word = m_sql.mid(i, end - i);
            // An alias names its column; otherwise the first spelling stands.
            if (previous.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0 ||
                !m_spellings.contains(word.toLower()))
                m_spellings.insert(word.toLower(), word);
            previous = word;
            i = end;
        }
    }

    const QString& m_sql;
    bool m_read = false;
    QHash<QString, QString> m_spellings;
};

PGconn* handleOf(const QSqlDatabase& database) {
    return handleOf(database.driver());
}

} // namespace

bool openWithin(QSqlDatabase& database, int boundMs, bool& unanswered) {
    if (boundMs <= 0)
        return database.open();
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    bool shut = false;
    // The driver sets its handle once connected, before its own statements: the only moment
    // another thread can reach their socket.
    const QSqlDriver* driver = database.driver();
    std::thread watch([&] {
        std::unique_lock guard(lock);
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
        while (!finished.wait_until(guard, until, [&] { return done; })) {
            if (PGconn* connection = handleOf(driver)) {
                ::shutdown(PQsocket(connection), SHUT_RDWR);
                shut = true;
                return;
            }
            // Still connecting: the client library ends that at the connect timeout itself.
            until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        }
    });
    const bool opened = database.open();
    {
        const std::lock_guard guard(lock);
        done = true;
    }
    finished.notify_all();
    watch.join();
    if (shut) {
        database.close();
        unanswered = true;
        return false;
    }
    return opened;
}

void addColumnSpellings(const QStringList& names) {
    for (const QString& name : names)
        schemaSpellings().insert(name.toLower(), name);
}

bool PostgresStatements::run(const QString& text, const QVariantList& values,
                             const RowVisitor& visit, StatementOutcome& outcome,
                             StatementFailure& failure) {
    PGconn* connection = handleOf(m_database);
    if (!connection) {
        failure = {QStringLiteral("The connection to the server is closed."),
                   QStringLiteral("08003")};
        return false;
    }
    // The server keeps no NUL in a text, and its client library would cut the value there.
    for (const QVariant& value : values) {
        if (value.typeId() != QMetaType::QString)
            continue;
        const QString text = value.toString();
        if (const qsizetype at = text.indexOf(QChar(0)); at >= 0) {
            failure = {QStringLiteral("The text \"%1\" holds a NUL character, which the database "
                                      "server cannot keep.")
                           .arg(base::controlCharacterExcerpt(text, at)),
                       QStringLiteral("22021")};
            return false;
        }
    }
    Parameters parameters;
    int next = 0;
    const QString sql = rewriteSql(text, [&](const QString& s, int at, QString& out) {
        if (s[at] != QLatin1Char('?'))
            return 0;
        if (next < values.size())
            parameters.add(values[next], isNullTest(s, at + 1));
        out += QLatin1Char('$') + QString::number(++next);
        return 1;
    });
    if (next != values.size()) {
        failure = {QStringLiteral("Parameter count mismatch"), QStringLiteral("07001")};
        return false;
    }
    // Sent without waiting, so that the wait for the answer can be bounded; a text without
    // values goes as it is: it may hold several statements.
    PQsetnonblocking(connection, 1);
    const bool sent = next == 0 ? PQsendQuery(connection, sql.toUtf8().constData()) == 1
                                : parameters.send(connection, sql.toUtf8());
    bool unanswered = false;
    bool lostSession = false;
    PGresult* answer = nullptr;
    try {
        answer = sent ? awaitResult(connection, m_wait, unanswered) : nullptr;
    } catch (...) {
        // What the wait let run failed: the statement is cancelled and its answer read, without
        // the screen's turn, so that the session takes statements again; a server that does not
        // answer in time loses the session instead.
        QElapsedTimer settling;
        settling.start();
        const std::shared_future<void> asked = cancelAside(connection);
        bool dropped = false;
        answer = awaitResult(
            connection, [](qint64 waitedMs) { return waitedMs < kSettleMs; }, dropped);
        // A cancel still on its way when the answer came would stop the session's next
        // statement instead: the session is kept only once the server has had it.
        const auto left =
            std::chrono::milliseconds(std::max<qint64>(0, kSettleMs - settling.elapsed()));
        lostSession = dropped || asked.wait_for(left) != std::future_status::ready;
        // An answer that says the statement was done counts, a COMMIT's above all: its caller
        // goes on from what the server did, and the failure is told on its own. Otherwise the
        // failure is what the caller hears.
        StatementFailure cancelled;
        if (dropped || failed(connection, answer, cancelled)) {
            PQclear(answer);
            PQsetnonblocking(connection, 0);
            if (lostSession)
                m_database.close();
            throw;
        }
        m_failed(std::current_exception());
    }
    const Result result(answer, &PQclear);
    PQsetnonblocking(connection, 0);
    if (lostSession)
        m_database.close();
    if (unanswered) {
        // Given up: the session can run nothing more until its answer comes, which may be never.
        cancelAside(connection);
        m_database.close();
        failure = {QStringLiteral("the server did not answer"), QLatin1String(kUnansweredState)};
        return false;
    }
    if (failed(connection, result.get(), failure))
        return false;
    const int columnCount = PQnfields(result.get());
    const int rowCount = PQntuples(result.get());
    outcome.columns.clear();
    Spellings spellings(text);
    for (int i = 0; i < columnCount; ++i)
        outcome.columns << spellings.of(QString::fromUtf8(PQfname(result.get(), i)));
    outcome.changed = PQresultStatus(result.get()) == PGRES_TUPLES_OK
                          ? 0
                          : QByteArray(PQcmdTuples(result.get())).toInt();
    if (outcome.columns == QStringList{PostgresBackend::insertedIdColumn()}) {
        outcome.changed = rowCount;
        if (rowCount > 0)
            outcome.lastInsertId = valueOf(result.get(), 0, 0).toLongLong();
        outcome.columns.clear();
        return true;
    }
    QVector<QVariant> row(columnCount);
    for (int r = 0; r < rowCount; ++r) {
        for (int i = 0; i < columnCount; ++i)
            row[i] = valueOf(result.get(), r, i);
        visit(Row(row));
    }
    return true;
}

} // namespace db
