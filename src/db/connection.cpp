#include "db/connection.h"

#include "base/dates.h"
#include "base/money.h"
#include "db/database_file.h"
#include "db/db_error.h"
#include "db/lock_wait.h"
#include "db/locked_file.h"
#include "db/postgres_backend.h"
#include "db/postgres_statements.h"
#include "db/procedure_registry.h"
#include "db/rollback_journal.h"
#include "db/server_address.h"
#include "db/server_probe.h"
#include "db/server_refusal.h"
#include "db/server_session.h"
#include "db/sqlite_backend.h"
#include "db/sqlite_functions.h"
#include "db/statement_cache.h"
#include "db/statement_observer.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace db {

namespace {

// A failure this layer words for the clerk: what happened, and what to do about it.
DbError told(const QString& message, const QString& statement, DbError::Kind kind) {
    return DbError(message, statement, kind, DbError::Wording::Clerk);
}

QVariant bindable(const QVariant& value) {
    if (value.isNull())
        return value;
    if (value.userType() == qMetaTypeId<base::Money>())
        return value.value<base::Money>().toDouble();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return base::sqlDateTime(value.toDateTime());
    case QMetaType::QDate:
        return base::sqlDate(value.toDate());
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QString savepointName(int depth) {
    return QStringLiteral("sp_%1").arg(depth);
}

std::function<void(bool)>& lockWaitObserver() {
    static std::function<void(bool)> observer;
    return observer;
}

std::function<void(qint64)>& answerWaitObserver() {
    static std::function<void(qint64)> observer;
    return observer;
}

std::function<void(std::exception_ptr)>& waitFailureObserver() {
    static std::function<void(std::exception_ptr)> observer;
    return observer;
}

void tellWaitFailure(std::exception_ptr failure) {
    if (waitFailureObserver()) {
        waitFailureObserver()(failure);
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        qCritical("What a statement's wait ran failed: %s", e.what());
    } catch (...) {
        qCritical("What a statement's wait ran failed.");
    }
}

// A statement that changes nothing, so that running it again after a cut is harmless.
bool isRead(const QString& statement) {
    static const QRegularExpression read(
        QStringLiteral("^\\s*(SELECT|SHOW|SET|BEGIN|ROLLBACK)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return read.match(statement).hasMatch();
}

bool isBegin(const QString& statement) {
    static const QRegularExpression begin(QStringLiteral("^\\s*BEGIN\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return begin.match(statement).hasMatch();
}

// A statement of a save: one of a transaction's, or the BEGIN that starts one. Only a save's
// failure speaks of the typed lines kept on the screen.
bool ofSave(const QString& statement, int depth) {
    return depth > 0 || isBegin(statement);
}

// The client library's words for a failure, where the driver kept them.
QString driverWords(const QSqlError& error) {
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// The driver's account of an ended session, its first line without the severity.
QString endedReason(const QString& text) {
    QString why = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    why.remove(QRegularExpression(QStringLiteral("^FATAL:\\s*")));
    return why.isEmpty() ? QStringLiteral("the connection was closed") : why;
}

// The connections of this thread inside a transaction.
thread_local int openTransactions = 0;

// The clerk's actions, counted; 0 is none.
std::atomic<quint64> actionSerial{1};
// Whether the screen has its turn inside a statement's wait on this thread: what comes in then
// starts no action.
thread_local bool insideWait = false;

// What the clerk's action on this thread is for.
thread_local Purpose actionPurpose = Purpose::Work;

// The end of a refusal, which tells the clerk what to do next, by what the action was for: a
// program that closes tries nothing again and leaves nothing typed on the screen; a log-in
// leaves nothing typed either, and is unlocked again. Without words of its own, a log-in's end
// is the close's and that the log-in did not happen.
QString nextStep(const QString& working, const QString& closing = QStringLiteral("."),
                 const QString& loggingIn = {}) {
    switch (actionPurpose) {
    case Purpose::Close:
        return closing;
    case Purpose::LogIn:
        return !loggingIn.isEmpty()
                   ? loggingIn
                   : closing + QStringLiteral(" You are not logged in: unlock again in a moment.");
    case Purpose::Work:
    case Purpose::Print:
        break;
    }
    return working;
}

// What a refused log-in tells the person at the desk, after why.
QString notLoggedIn() {
    return QStringLiteral("you are not logged in. Unlock again in a moment; if this stays, call "
                          "the system administrator.");
}

StatementObserver& statementObserver() {
    static StatementObserver observer;
    return observer;
}

// Told as the statement goes out, after what its connection runs before it (its session named,
// a write given up on settled).
void observe(const Connection& connection, const QString& sql, const QVariantList& values) {
    if (statementObserver())
        statementObserver()(connection, sql, values);
}

// A data folder connection's own changes, table by table, which SQLite does not count: what lets
// a reading be kept inside a transaction until the transaction writes that table.
struct OwnChanges {
    QHash<QByteArray, qint64> byTable; // "schema.table" in lower case
    qint64 seen = 0;
    // Changes SQLite counted without telling them (a table emptied at once) move every mark.
    qint64 unseen = 0;
    qint64 countedAtLastMark = 0;
    qint64 seenAtLastMark = 0;
    // A rollback takes changes back without telling them.
    qint64 rollbacks = 0;
};

std::mutex& ownChangesLock() {
    static std::mutex lock;
    return lock;
}

std::unordered_map<sqlite3*, std::unique_ptr<OwnChanges>>& ownChangesOf() {
    static std::unordered_map<sqlite3*, std::unique_ptr<OwnChanges>> changes;
    return changes;
}

QByteArray tableKey(const QByteArray& schema, const QByteArray& table) {
    return schema.toLower() + '.' + table.toLower();
}

void noteChange(void* changes, int, const char* schema, const char* table, sqlite3_int64) {
    auto* own = static_cast<OwnChanges*>(changes);
    ++own->byTable[tableKey(schema, table)];
    ++own->seen;
}

void noteRollback(void* changes) {
    ++static_cast<OwnChanges*>(changes)->rollbacks;
}

OwnChanges& ownChanges(sqlite3* handle) {
    const std::lock_guard<std::mutex> guard(ownChangesLock());
    std::unique_ptr<OwnChanges>& own = ownChangesOf()[handle];
    if (!own) {
        own = std::make_unique<OwnChanges>();
        own->countedAtLastMark = sqlite3_total_changes64(handle);
        sqlite3_update_hook(handle, &noteChange, own.get());
        sqlite3_rollback_hook(handle, &noteRollback, own.get());
    }
    return *own;
}

void forgetOwnChanges(sqlite3* handle) {
    const std::lock_guard<std::mutex> guard(ownChangesLock());
    ownChangesOf().erase(handle);
}

qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void startAction() {
    if (!insideWait)
        ++actionSerial;
}

ActionPurpose::ActionPurpose(Purpose purpose) : m_outer(actionPurpose) {
    actionPurpose = purpose;
}

ActionPurpose::~ActionPurpose() {
    actionPurpose = m_outer;
}

bool transactionOpenOnThisThread() {
    return openTransactions > 0;
}

void setLockWaitObserver(std::function<void(bool waiting)> observer) {
    lockWaitObserver() = std::move(observer);
}

void setAnswerWaitObserver(std::function<void(qint64 waitedMs)> observer) {
    answerWaitObserver() = std::move(observer);
}

void setWaitFailureObserver(std::function<void(std::exception_ptr failure)> observer) {
    waitFailureObserver() = std::move(observer);
}

void setStatementObserver(StatementObserver observer) {
    statementObserver() = std::move(observer);
}

QString databaseFileName(const QString& database) {
    return database + QStringLiteral(".db");
}

QStringList missingDatabaseFiles(const QString& dataFolder) {
    const QDir dir(dataFolder);
    QStringList missing;
    for (const QString& name : databaseNames())
        if (!QFileInfo(dir.filePath(databaseFileName(name))).isFile())
            missing << databaseFileName(name);
    return missing;
}

Connection::Connection(const QString& location, const OpenOptions& options)
    : m_busyTimeoutMs(options.busyTimeoutMs) {
    static std::atomic<int> serial{0};
    m_name = QStringLiteral("velmar-%1").arg(++serial);
    m_onServer = isServerLocation(location);
    if (m_onServer) {
        m_dataFolder = location;
        openServer();
    } else {
        m_dataFolder = QDir(location).absolutePath();
        try {
            openFolder(options);
        } catch (const DbError& e) {
            m_keptBeforeRollback.dropUnplayed();
            if (m_keptBeforeRollback.played().isEmpty())
                throw;
            throw DbError(e.message() + keptCopiesNote(), e.statement(), e.kind(), e.wording());
        }
    }
    m_opened = true;
}

void Connection::openServer() {
    const ServerAddress address = ServerAddress::parse(m_dataFolder);
    auto backend = std::make_unique<PostgresBackend>([this] {
        KeyCatalogue keys;
        // Primary keys, else the first unique index: what INSERT OR REPLACE replaces on.
        Recordset result = query(QStringLiteral(
            "SELECT n.nspname || '.' || c.relname, a.attname, a.attidentity <> '', "
            "i.indexrelid::bigint FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON "
            "a.attrelid = c.oid AND a.attnum = ANY(i.indkey) WHERE i.indisunique AND "
            "n.nspname IN ('billing', 'patient_data', 'build_file', 'medicare', "
            "'station', 'prepaid') ORDER BY 1, i.indisprimary DESC, i.indexrelid, "
            "array_position(i.indkey::int2[], a.attnum)"));
        QHash<QString, qint64> chosenIndex;
        for (; !result.eof(); result.next()) {
            const QString name = result.field(0).toString();
            TableKeys& table = keys[name];
            if (result.field(2).toBool())
                table.identity = result.field(1).toString();
            const qint64 index = chosenIndex.value(name, result.field(3).toLongLong());
            chosenIndex.insert(name, index);
            if (index == result.field(3).toLongLong())
                table.primaryKey << result.field(1).toString();
        }
        return keys;
    });
    m_backend = std::move(backend);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    m_db.setHostName(address.host);
    m_db.setPort(address.port);
    m_db.setDatabaseName(address.database);
    if (!address.user.isEmpty())
        m_db.setUserName(address.user);
    m_db.setConnectOptions(address.connectOptions());
    bool unanswered = false;
    if (!openWithin(m_db, address.connectTimeoutMs(), unanswered)) {
        const QString why =
            unanswered ? QLatin1String(kUnansweredKnock) : driverWords(m_db.lastError());
        close();
        throw told(connectionRefusalText(address, why), {}, DbError::Kind::Missing);
    }
    m_statements = std::make_unique<PostgresStatements>(
        m_db, [this](qint64 waitedMs) { return keepWaiting(waitedMs); }, &tellWaitFailure);
    try {
        prepareServerSession();
    } catch (...) {
        close();
        throw;
    }
}

void Connection::prepareServerSession() {
    QStringList setup = serverSessionSetup();
    setup << QStringLiteral("SET idle_in_transaction_session_timeout = %1").arg(m_idleTransactionMs);
    // The server waits for another's lock itself; 0 there would mean for ever.
    setup << QStringLiteral("SET lock_timeout = %1").arg(std::max(1, m_busyTimeoutMs));
    const WaitScope waiting(*this);
    for (const QString& sql : std::as_const(setup)) {
        StatementResult ignored;
        StatementFailure failure;
        if (!m_statements->run(sql, {}, ignored, failure))
            fail(failure.text, failure.code, sql);
    }
    // Named at its first write: a session that only reads (the start-up's) needs no name.
    m_sessionPid = 0;
    m_sessionStart.clear();
}

void Connection::reopenServerSession(const QString& statement) {
    m_db.close();
    const WaitScope waiting(*this);
    // Under the busy pointer: a restarting server refuses connections for a few seconds.
    if (!m_waitingForLock && lockWaitObserver()) {
        m_waitingForLock = true;
        lockWaitObserver()(true);
    }
    // Also when what the wait lets run fails.
    const auto pointerBack = qScopeGuard([this] { endLockWait(); });
    // Once found away, asked once per action: a clerk is not held up at every click.
    const qint64 giveUpAt = steadyMs() + (m_serverAway ? 0 : m_reopenWaitMs);
    const ServerAddress address = ServerAddress::parse(m_dataFolder);
    QString refused;
    bool silent = false;
    // Knocked first, the screen told meanwhile: the driver's open would hold it for the whole
    // connect timeout where the server takes connections and never answers.
    const auto open = [&] {
        refused = knock(address, [this] {
            tellWait();
            return !m_abandoned;
        });
        silent = refused == QLatin1String(kUnansweredKnock);
        const bool opened =
            refused.isEmpty() && openWithin(m_db, address.connectTimeoutMs(), silent);
        // The server may stop between the knock and the driver's open, whose connect timeout
        // then says so.
        silent = silent || (!opened && connectionUnanswered(driverWords(m_db.lastError())));
        return opened;
    };
    bool opened = open();
    // A server that took the knock and never answered is not knocked at again in this action.
    while (!opened && !silent && steadyMs() < giveUpAt) {
        pause(250);
        opened = open();
    }
    endLockWait();
    m_serverAway = !opened;
    if (!opened) {
        const QSqlError error = m_db.lastError();
        m_db.close();
        // Nothing was sent: the next statement opens a session first rather than find none.
        if (!m_endedSession)
            m_endedSession = StatementFailure{QStringLiteral("the server could not be reached"),
                                              QStringLiteral("08001")};
        if (silent)
            failUnanswered(statement, false, address.connectTimeoutMs());
        const QString unreachable =
            connectionRefusalText(address, !refused.isEmpty() ? refused : driverWords(error));
        if (saveUnsettled())
            throw told(unreachable + stillUnsettledNote() + nextStep({}, {}), {},
                       DbError::Kind::Missing);
        QString what;
        // Whatever a print reads or writes on its way, the clerk asked for a printout.
        const bool printing = actionPurpose == Purpose::Print || m_topIsPrint;
        if (ofSave(statement, m_depth) && !printing)
            what = QStringLiteral(" Nothing of this was saved") +
                   nextStep(QStringLiteral(", and what you typed is still on the screen."));
        else if (printing)
            what = QStringLiteral(" The statement was not printed.");
        throw told(unreachable + what, {}, DbError::Kind::Missing);
    }
    m_endedSession.reset();
    prepareServerSession();
}

bool Connection::sessionOpen() const {
    return !m_onServer || (!m_endedSession && !m_serverAway && m_db.isOpen());
}

bool Connection::sessionEnded(const QString& sqlState) const {
    // The driver closes its handle on a broken connection, whatever the code said.
    return sessionEndOf(sqlState) != SessionEnd::None || !m_db.isOpen();
}

void Connection::failEndedSession(const QString& text, const QString& sqlState,
                                  const QString& statement) {
    m_endedSession = StatementFailure{text, sqlState};
    const QString server = ServerAddress::parse(m_dataFolder).shown();
    if (sqlState == QLatin1String(kUnansweredState))
        failUnanswered(statement, true, m_answerWaitMs);
    const QString why = endedReason(text);
    // A save left standing past the server's bound (a frozen workstation) is told, not run
    // again behind the clerk's back, however the server's reason reached the driver.
    const bool stoodTooLong = sessionEndOf(sqlState) == SessionEnd::TimedOut ||
                              (m_depth > 0 && m_idleBeforeEndMs >= m_idleTransactionMs);
    if (stoodTooLong)
        throw told(QStringLiteral("The database server %1 ended this save because it stood "
                                  "unfinished for more than %2 seconds (%3): nothing of it was "
                                  "stored, and what you typed is still on the screen. Save "
                                  "again.")
                       .arg(server)
                       .arg(std::max(1, m_idleTransactionMs / 1000))
                       .arg(why),
                   statement, DbError::Kind::General);
    if (m_depth > 0)
        throw told(QStringLiteral("The connection to the database server %1 was lost before "
                                  "the save was finished (%2): nothing of it was stored, and "
                                  "what you typed is still on the screen. Save again.")
                       .arg(server, why),
                   statement, DbError::Kind::Lost);
    throw told(QStringLiteral("The connection to the database server %1 was lost while this "
                              "was being saved (%2), and whether it was stored is not known: "
                              "look at the record before saving it again.")
                   .arg(server, why),
               statement, DbError::Kind::General);
}

void Connection::failUnanswered(const QString& statement, bool sent, int waitedMs) {
    if (!m_endedSession)
        m_endedSession = StatementFailure{QStringLiteral("the server did not answer"),
                                          QLatin1String(kUnansweredState)};
    m_silentAction = actionSerial;
    m_unansweredMs = waitedMs;
    // Told as it is: neither a restart nor a cut, and not waited for again in this action.
    const QString gaveUp = QStringLiteral("The database server %1 did not answer for %2 seconds, "
                                          "and the program stopped waiting for it")
                               .arg(ServerAddress::parse(m_dataFolder).shown())
                               .arg(std::max(1, waitedMs / 1000));
    static const QRegularExpression commit(QStringLiteral("^\\s*COMMIT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const bool saving = ofSave(statement, m_depth);
    QString what;
    if (sent && (commit.match(statement).hasMatch() || !(saving || isRead(statement))))
        what = QStringLiteral(": whether this was saved is not known. Look at the record "
                              "before saving it again.");
    else if (saving && !(m_topIsPrint || actionPurpose == Purpose::Print))
        what = QStringLiteral(": nothing of this save was stored") +
               nextStep(QStringLiteral(", and what you typed is still on the screen. Save again "
                                       "once the server answers."));
    else if (saving || actionPurpose == Purpose::Print)
        what = QStringLiteral(": the statement was not printed. Print it again once the server "
                              "answers.");
    else if (!isRead(statement))
        what = QStringLiteral(": nothing of this was stored") +
               nextStep(QStringLiteral(". Try again once the server answers."));
    else
        what = nextStep(QStringLiteral(". Try again in a moment; if the server still does not "
                                       "answer, call the system administrator."));
    throw told(gaveUp + what + (saveUnsettled() && !sent ? stillUnsettledNote() : QString()), statement,
               DbError::Kind::General);
}

QString Connection::stillUnsettledNote() const {
    const QString lookFirst = QStringLiteral(": look at the record before saving it again.");
    // A log-in is told what to do by the refusal this note is added to.
    return QStringLiteral(" Whether the save cut at %1 was stored is still not known")
               .arg(m_cut->at.toString(QStringLiteral("HH:mm"))) +
           nextStep(QStringLiteral(": do not save it again until the program has told you, at "
                                   "your first save once the server is back."),
                    lookFirst, lookFirst);
}

bool Connection::silentThisAction() const {
    return m_silentAction == actionSerial;
}

bool Connection::runOnSession(const QString& statement,
                              const std::function<bool(StatementFailure&)>& attempt,
                              StatementFailure& failure) {
    // What a wait lets run does not start a statement of its connection: not another's lock,
    // so never told as one. Read once the wait is over (a box cannot be answered inside it),
    // when the server has answered.
    if (m_inWait)
        throw told(QStringLiteral("The database server was still answering an earlier statement "
                                  "when this was asked, so this was not done") +
                       nextStep(QStringLiteral(". Do it again.")),
                   statement, DbError::Kind::Waiting);
    const WaitScope waiting(*this);
    if (m_endedSession) {
        // The clerk waited for a silent server once in this action: the rest is given up.
        if (silentThisAction())
            failUnanswered(statement, false, m_unansweredMs);
        if (m_depth > 0)
            failEndedSession(m_endedSession->text, m_endedSession->code, statement);
        reopenServerSession(statement);
    }
    // What this statement writes outside an open transaction: a transaction's BEGIN, or itself.
    std::optional<CutKind> writing;
    if (m_onServer && m_depth == 0 && isBegin(statement))
        writing = m_topIsSave ? CutKind::Save : CutKind::Remark;
    else if (m_onServer && m_depth == 0 && !isRead(statement))
        writing = CutKind::Statement;
    // Nothing is written while a write given up on may still run: it would land over this one.
    if (m_cut && writing)
        settleCut(*writing);
    // A statement on its own leaves no receipt: should it be given up, its session is what is
    // ended and waited for before the next write.
    const auto nameIfAlone = [&] {
        if (writing == CutKind::Statement)
            nameSession();
    };
    const auto giveUpAlone = [&] {
        if (writing == CutKind::Statement)
            m_cut = CutWrite{CutKind::Statement, {}, m_sessionPid, m_sessionStart,
                             QTime::currentTime()};
    };
    nameIfAlone();
    // Left by a failure of what its wait let run, the statement was cancelled; the runner gives
    // its session up when the cancel is not through in time, also after a statement the server
    // did answer. That session is replaced before the next statement, as one the server ended.
    // Whether it was given up.
    const auto givenUpByRunner = [&] {
        if (!m_onServer || m_db.isOpen())
            return false;
        m_endedSession = StatementFailure{QStringLiteral("the session was given up after a cancel"),
                                          QStringLiteral("08006")};
        return true;
    };
    const auto settledAttempt = [&] {
        bool done = false;
        try {
            done = attempt(failure);
        } catch (...) {
            endLockWait();
            if (givenUpByRunner())
                giveUpAlone();
            throw;
        }
        if (done)
            givenUpByRunner();
        return done;
    };
    const qint64 started = steadyMs();
    const qint64 idle = started - m_lastStatementEndMs;
    bool done = settledAttempt();
    m_lastStatementEndMs = steadyMs();
    m_lastStatementMs = m_lastStatementEndMs - started;
    endLockWait();
    if (done || !m_onServer || !sessionEnded(failure.code))
        return done;
    m_idleBeforeEndMs = idle;
    // Outside a transaction, a statement the server refused as it ended the session never
    // took effect, and a read may be asked again; a write cut in flight may have been stored.
    const bool nothingStored = sessionEndOf(failure.code) == SessionEnd::Ended &&
                               failure.code.startsWith(QLatin1String("57P"));
    // A statement the server did not answer is not sent again: a second wait would hold the
    // clerk as long again.
    const bool unanswered = failure.code == QLatin1String(kUnansweredState);
    if (unanswered || m_depth > 0 || !(nothingStored || isRead(statement))) {
        giveUpAlone();
        failEndedSession(failure.text, failure.code, statement);
    }
    reopenServerSession(statement);
    nameIfAlone();
    failure = {};
    done = settledAttempt();
    endLockWait();
    if (!done && sessionEnded(failure.code)) {
        giveUpAlone();
        failEndedSession(failure.text, failure.code, statement);
    }
    return done;
}

bool Connection::keepWaiting(qint64 waitedMs) {
    if (m_abandoned || waitedMs >= m_answerWaitMs)
        return false;
    tellWait();
    return true;
}

void Connection::tellWait() {
    // Outside a scope nothing would tell the wait's end.
    if (m_waitNesting == 0)
        return;
    if (!m_waitTold) {
        m_waitTold = true;
        m_waitStartMs = steadyMs();
    }
    if (!answerWaitObserver())
        return;
    m_inWait = true;
    const bool outer = !insideWait;
    insideWait = true;
    const auto out = qScopeGuard([this, outer] {
        m_inWait = false;
        if (outer)
            insideWait = false;
    });
    answerWaitObserver()(steadyMs() - m_waitStartMs);
}

void Connection::endWait() {
    if (--m_waitNesting > 0 || !m_waitTold)
        return;
    m_waitTold = false;
    if (answerWaitObserver())
        answerWaitObserver()(-1);
}

void Connection::pause(int milliseconds) {
    const qint64 until = steadyMs() + milliseconds;
    for (qint64 left = milliseconds; left > 0; left = until - steadyMs()) {
        tellWait();
        QThread::msleep(std::min<qint64>(left, 20));
    }
}

QString Connection::unansweredReason() const {
    return QStringLiteral("the server did not answer for %1 seconds")
        .arg(std::max(1, m_answerWaitMs / 1000));
}

void Connection::openFolder(const OpenOptions& options) {
    m_backend = std::make_unique<SqliteBackend>(options.readOnly);
    const QString folder = QDir::toNativeSeparators(m_dataFolder);
    if (options.createMissing) {
        if (!QDir().mkpath(m_dataFolder))
            throw DbError(QStringLiteral("Cannot create the data folder %1.").arg(folder), {},
                          DbError::Kind::ReadOnly);
    } else if (const QStringList missing = missingDatabaseFiles(m_dataFolder); !missing.isEmpty()) {
        throw DbError(
            QStringLiteral("The data folder %1 lacks %2.").arg(folder, missing.join(", ")), {},
            DbError::Kind::Missing);
    }
    const QDir dir(m_dataFolder);
    // The journal beside the files needs a writable folder; a read-only file would fail at the
    // first save, long after the clerk typed it.
    if (!options.readOnly && !QFileInfo(m_dataFolder).isWritable())
        throw told(QStringLiteral("The data folder %1 is read-only: the program cannot save "
                                  "there. Give the program's users write access to it.")
                       .arg(folder),
                   {}, DbError::Kind::ReadOnly);
    for (const QString& name : databaseNames()) {
        const QFileInfo file(dir.filePath(databaseFileName(name)));
        if (!options.readOnly && file.exists() && !file.isWritable())
            throw told(QStringLiteral("The database file %1 in %2 is read-only: the program "
                                      "cannot save there. Give the program's users write "
                                      "access to it.")
                           .arg(databaseFileName(name), folder),
                       {}, DbError::Kind::ReadOnly);
    }
    const FilesAtRest rest = refuseWhatOpeningWouldWrite(options);
    // Told apart before SQLite opens them; a file in the middle of its own save is told apart
    // once the open has rolled that back.
    if (options.schemaOf)
        for (const QString& name : databaseNames())
            if (!rest.afterRollback.contains(name))
                openStep(name, [&] { requireItsFile(name, options.schemaOf); });
    const auto location = [&](const QString& name) {
        const QString path = dir.filePath(databaseFileName(name));
        return rest.unchanging.contains(name) ? unchangingUri(path) : path;
    };

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(location(QStringLiteral("Billing")));
    // The files attached later are opened as the first one is.
    if (options.readOnly)
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    try {
        openStep(QStringLiteral("Billing"), [this] {
            if (!m_db.open())
                fail(m_db.lastError(), {});
        });
        sqlite3* handle = sqliteHandle(m_db);
        sqlite3_busy_handler(handle, &Connection::waitForLock, this);
        ownChanges(handle);
        registerSqliteFunctions(handle);
        m_statements = std::make_unique<StatementCache>(handle);
        for (const QString& name : databaseNames()) {
            const QString schema = SqliteBackend::schemaName(name);
            const bool kept = rest.keptBefore.contains(name);
            if (kept)
                m_keptBeforeRollback.playing(dir.filePath(databaseFileName(name)));
            openStep(name, [&] {
                if (name != QLatin1String("Billing"))
                    execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(name), {location(name)});
                readCatalogue(name, kept || options.checkFiles);
                if (options.schemaOf && rest.afterRollback.contains(name))
                    requireItsFile(name, options.schemaOf);
                // A rollback journal keeps a commit across the attached files atomic.
                if (!options.readOnly)
                    query(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(schema));
                // Room for a day's working set instead of SQLite's 2 MB.
                query(QStringLiteral("PRAGMA %1.cache_size = -32768").arg(schema));
                // Pages read in place rather than copied out of the file at every read.
                query(QStringLiteral("PRAGMA %1.mmap_size = 268435456").arg(schema));
            });
        }
        execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    } catch (...) {
        close();
        if (m_damagedByRollback)
            throw putBackAsItLay(m_damagedByRollback->first, m_damagedByRollback->second);
        throw;
    }
}

void Connection::readCatalogue(const QString& database, bool checkWhole) {
    const QString schema = SqliteBackend::schemaName(database);
    try {
        // Reading the catalogue is what tells a damaged file from a database.
        query(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master").arg(schema));
        if (!checkWhole)
            return;
        const QString check =
            scalar(QStringLiteral("PRAGMA %1.quick_check(1)").arg(schema)).toString();
        if (check != QLatin1String("ok"))
            throw DbError(check, {}, DbError::Kind::Damaged);
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::Damaged &&
            m_keptBeforeRollback.keptSound(QDir(m_dataFolder).filePath(databaseFileName(database))))
            m_damagedByRollback.emplace(database, e.message());
        throw;
    }
}

DbError Connection::putBackAsItLay(const QString& database, const QString& why) {
    const QString file = databaseFileName(database);
    const QString path = QDir(m_dataFolder).filePath(file);
    const QString folder = QDir::toNativeSeparators(m_dataFolder);
    const QStringList copies = m_keptBeforeRollback.copiesOf(path);
    const QString played = QStringLiteral("The database file %1 in %2 cannot be opened: beside "
                                          "it lay %1-journal, a rollback journal that is not "
                                          "the file's own: played, it left the file damaged (%3).")
                               .arg(file, folder, why);
    try {
        m_keptBeforeRollback.putBack(path, m_busyTimeoutMs);
    } catch (const DbError& e) {
        return told(played + QStringLiteral(" The program could not put the file back as it lay "
                                            "(%1): it lies as %2 beside it, the journal as %3. "
                                            "Work on no workstation of the folder, keep both, "
                                            "and ask the system administrator.")
                                 .arg(e.message(), copies.value(0), copies.value(1)),
                    {}, DbError::Kind::Damaged);
    }
    return told(played + QStringLiteral(" The program put the file back as it lay and kept the "
                                        "journal as %1 beside it. Keep %1 and ask the system "
                                        "administrator.")
                             .arg(copies.value(1)),
                {}, DbError::Kind::Damaged);
}

Connection::FilesAtRest Connection::refuseWhatOpeningWouldWrite(const OpenOptions& options) {
    const QDir dir(m_dataFolder);
    const QString folder = QDir::toNativeSeparators(m_dataFolder);
    FilesAtRest rest;
    // Held until their copies are kept, so that no workstation writes them meanwhile: kept
    // only once no file is refused.
    std::vector<std::pair<QString, std::unique_ptr<LockedFile>>> unsure;
    for (const QString& name : databaseNames()) {
        const QString file = databaseFileName(name);
        const QString path = dir.filePath(file);
        const auto refuse = [&](const QString& beside, const QString& what,
                                const QString& after = {}) {
            return told(QStringLiteral("The database file %1 in %2 cannot be opened: beside it "
                                       "lies %3, %4. Nothing was changed. Move %3 out of the "
                                       "folder, keep it, and ask the system administrator.%5")
                            .arg(file, folder, beside, what, after),
                        {}, DbError::Kind::Damaged);
        };
        if (const QString log = strayLogBeside(path); !log.isEmpty())
            throw refuse(log,
                         QStringLiteral("a write-ahead log, which opening the file would write "
                                        "into it, be it the file's or another database's (the "
                                        "program keeps none)"),
                         QStringLiteral(" Where the administrator knows it to be the file's own "
                                        "(another tool switched the file to keep a log), he "
                                        "folds it in instead, in the folder, with\nsqlite3 %1 "
                                        "\"PRAGMA journal_mode = DELETE\"")
                             .arg(file));
        if (!QFileInfo::exists(path))
            continue;
        std::unique_ptr<LockedFile> locked;
        openStep(name, [&] { locked = std::make_unique<LockedFile>(path, options.busyTimeoutMs); });
        if (options.readOnly && writesAhead(*locked))
            rest.unchanging << name;
        const QString journal = file + QStringLiteral("-journal");
        const JournalFinding finding = examineJournal(*locked, path + QStringLiteral("-journal"));
        switch (finding.kind) {
        case JournalFinding::Kind::None:
            continue;
        case JournalFinding::Kind::SavedThrough:
            // Deleting it is all the opening writes.
            if (!options.readOnly)
                continue;
            break;
        case JournalFinding::Kind::NotItsOwn:
            throw refuse(journal, QStringLiteral("a rollback journal that is not the file's own "
                                                 "as the file lies now (%1), which opening the "
                                                 "file would play into it")
                                      .arg(finding.why));
        case JournalFinding::Kind::CutShort:
            throw refuse(journal, QStringLiteral("a rollback journal that is not whole (%1), "
                                                 "which opening the file would play into it in "
                                                 "part")
                                      .arg(finding.why));
        case JournalFinding::Kind::OwnCutSave:
        case JournalFinding::Kind::Unsure:
            break;
        }
        // Rolling a cut save back writes the file.
        if (options.readOnly)
            throw told(QStringLiteral("The database file %1 in %2 cannot be read without "
                                      "writing to it: beside it lies %1-journal, left by a save "
                                      "in progress or cut short. Nothing was changed. Close the "
                                      "program on every workstation of the folder, start it "
                                      "once on the folder, which finishes or undoes that save, "
                                      "and try again.")
                           .arg(file, folder),
                       {}, DbError::Kind::General);
        if (finding.kind == JournalFinding::Kind::Unsure)
            unsure.emplace_back(name, std::move(locked));
        rest.afterRollback << name;
    }
    for (const auto& [name, locked] : unsure) {
        m_openingNotes << keptBeforeRollback(*locked, name);
        rest.keptBefore << name;
    }
    return rest;
}

QString Connection::keptBeforeRollback(const LockedFile& locked, const QString& database) {
    const QString file = databaseFileName(database);
    const QString folder = QDir::toNativeSeparators(m_dataFolder);
    const QString path = QDir(m_dataFolder).filePath(file);
    try {
        m_keptBeforeRollback.keep(locked, path);
    } catch (const DbError& e) {
        // Nothing is rolled back: no copy is left for it.
        const bool noRoom = e.kind() == DbError::Kind::Full;
        throw told(QStringLiteral("The database file %1 in %2 cannot be opened: beside it lies "
                                  "%1-journal, left by a save cut short, and the program cannot "
                                  "keep the file and the journal as they lie before rolling it "
                                  "back (%3). Nothing was changed. %4, and try again.")
                       .arg(file, folder, e.message(),
                            noRoom ? QStringLiteral("Make room on the disk of the folder, or ask "
                                                    "the system administrator to")
                                   : QStringLiteral("Give the program's users write access to "
                                                    "the folder, or room on its disk")),
                   {}, noRoom ? DbError::Kind::Full : DbError::Kind::ReadOnly);
    }
    const QStringList kept = m_keptBeforeRollback.copiesOf(path);
    return QStringLiteral("Beside the database file %1 in %2 lay %1-journal, left by a save cut "
                          "short, from which the program cannot tell whether it is the file's "
                          "own. It kept the file and the journal "
                          "as they lay, as %3 and %4 beside them, and rolled the save back. If "
                          "work is missing or figures look wrong, keep those copies and ask the "
                          "system administrator.")
        .arg(file, folder, kept.value(0), kept.value(1));
}

QString Connection::keptCopiesNote() const {
    const QStringList copies = m_keptBeforeRollback.played();
    if (copies.isEmpty())
        return {};
    return QStringLiteral("\n\nBefore rolling back the saves cut short, the program kept the "
                          "files as they lay, as %1 and %2 beside them in %3. Keep those "
                          "copies, whatever is restored, and show them to the system "
                          "administrator: they may hold work the last backup lacks.")
        .arg(copies.mid(0, copies.size() - 1).join(QStringLiteral(", ")), copies.last(),
             QDir::toNativeSeparators(m_dataFolder));
}

void Connection::requireItsFile(const QString& database, const SchemaOf& schemaOf) {
    const QString path = QDir(m_dataFolder).filePath(databaseFileName(database));
    // SQLite reads an empty file as an empty database, and another program's file passes the
    // quick check: both would take the whole schema at the upgrade.
    if (QFileInfo(path).size() == 0)
        throw DbError(QStringLiteral("the file is empty"), {}, DbError::Kind::Damaged);
    if (const QString why = whyNotItsFile(database, readUntouched(path), schemaOf); !why.isEmpty())
        throw DbError(why, {}, DbError::Kind::Damaged);
}

void Connection::close() {
    // A statement left unfinalized would keep the file open after the close.
    m_statements.reset();
    if (!m_onServer && m_db.isOpen())
        forgetOwnChanges(sqliteHandle(m_db));
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::openStep(const QString& database, const std::function<void()>& step) {
    try {
        step();
    } catch (const DbError& e) {
        const QString file = databaseFileName(database);
        const QString folder = QDir::toNativeSeparators(m_dataFolder);
        switch (e.kind()) {
        case DbError::Kind::Busy:
            throw DbError(QStringLiteral("The database file %1 in %2 is held by another "
                                         "workstation.")
                              .arg(file, folder),
                          e.statement(), e.kind());
        case DbError::Kind::Full:
            throw;
        case DbError::Kind::ReadOnly:
            throw told(QStringLiteral("The database file %1 in %2 cannot be written (%3). "
                                      "Give the program's users write access to it.")
                           .arg(file, folder, e.message()),
                       e.statement(), e.kind());
        default:
            throw told(QStringLiteral("The database file %1 in %2 cannot be read (%3): it is "
                                      "damaged or is not a database of this program. Restore "
                                      "it from the last backup, or ask the system "
                                      "administrator.")
                           .arg(file, folder, e.message()),
                       e.statement(), DbError::Kind::Damaged);
        }
    }
}

Connection::~Connection() {
    if (m_depth > 0)
        --openTransactions;
    close();
}

QString Connection::connectionString() const {
    return QStringLiteral("Data Source=%1").arg(serverName());
}

QString Connection::serverName() const {
    return m_onServer ? ServerAddress::parse(m_dataFolder).host : m_dataFolder;
}

Recordset Connection::query(const QString& sql, const QVariantList& params) {
    StatementResult result;
    run(sql, params, result,
        [this, &result](const QString& text, const QVariantList& values,
                        StatementFailure& failure) {
            return m_statements->run(text, values, result, failure);
        });
    return Recordset(std::move(result.columns), std::move(result.rows));
}

QStringList Connection::forEachRow(const QString& sql, const QVariantList& params,
                                   const RowVisitor& visit) {
    StatementOutcome outcome;
    run(sql, params, outcome,
        [&](const QString& text, const QVariantList& values, StatementFailure& failure) {
            return m_statements->run(text, values, visit, outcome, failure);
        });
    return outcome.columns;
}

template <typename Runner>
void Connection::run(const QString& sql, const QVariantList& params,
                     const StatementOutcome& outcome, const Runner& runner) {
    const QString text = m_backend->translate(sql);
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& p : params)
        values << bindable(p);
    StatementFailure failure;
    if (!runOnSession(
            text,
            [&](StatementFailure& f) {
                observe(*this, text, values);
                return runner(text, values, f);
            },
            failure))
        fail(failure.text, failure.code, text);
    m_lastInsertId = outcome.lastInsertId;
    m_lastChanged = outcome.changed;
}

QVector<qint64> Connection::changeMark(const QString& database, const QString& table) {
    if (m_onServer) {
        // A mark this transaction wrote a rollback takes back, while the rows read under it
        // stay read; until it writes, the mark is the last commit's, as the rows it reads are.
        const Recordset mark = query(
            QStringLiteral("SELECT mark, CASE WHEN xact = pg_current_xact_id_if_assigned() THEN "
                           "1 ELSE 0 END AS own FROM Billing..change_mark WHERE tbl = ?"),
            {PostgresBackend::schemaName(database) + QLatin1Char('.') + table.toLower()});
        if (mark.eof() || mark.field(1).toInt() == 1)
            return {};
        return {mark.field(0).toLongLong()};
    }
    // A data folder counts the others' commits to the file, and this connection's own changes
    // of the table and its rollbacks, in a transaction or not.
    sqlite3* handle = sqliteHandle(m_db);
    OwnChanges& own = ownChanges(handle);
    const qint64 counted = sqlite3_total_changes64(handle);
    if (counted - own.countedAtLastMark > own.seen - own.seenAtLastMark)
        ++own.unseen;
    own.countedAtLastMark = counted;
    own.seenAtLastMark = own.seen;
    const QString schema = SqliteBackend::schemaName(database);
    return {scalar(QStringLiteral("PRAGMA %1.data_version").arg(schema)).toLongLong(),
            own.byTable.value(tableKey(schema.toUtf8(), table.toUtf8())), own.rollbacks,
            own.unseen};
}

int Connection::execute(const QString& sql, const QVariantList& params) {
    query(sql, params);
    return m_lastChanged;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    const Recordset rs = query(sql, params);
    return rs.eof() || rs.columns().isEmpty() ? QVariant() : rs.field(0);
}

Recordset Connection::call(const QString& procedure, const QVariantList& args) {
    const Procedure* p = ProcedureRegistry::instance().find(procedure);
    if (!p)
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
    return (*p)(*this, args);
}

Transaction Connection::transaction(Writing what) {
    return Transaction(*this, what);
}

void Connection::fail(const QSqlError& error, const QString& statement) {
    fail(driverWords(error), error.nativeErrorCode(), statement);
}

void Connection::fail(const QString& text, const QString& nativeCode, const QString& statement) {
    try {
        raiseFailure(text, nativeCode, statement);
    } catch (DbError& e) {
        // Another's lock at a log-in: the box the code and password were typed in is gone, so
        // there is nothing to try again; the person unlocks again.
        if (e.kind() == DbError::Kind::Busy && actionPurpose == Purpose::LogIn)
            throw told(QStringLiteral("Another workstation holds the data, so ") + notLoggedIn(),
                       statement, DbError::Kind::General);
        // A read outside any save lost nothing but the reading.
        if (!ofSave(statement, m_depth) && isRead(statement))
            e.markRead();
        throw;
    }
}

void Connection::raiseFailure(const QString& text, const QString& nativeCode,
                              const QString& statement) {
    const DbError::Kind kind = m_backend->errorKind(nativeCode);
    if (m_onServer) {
        const ServerAddress address = ServerAddress::parse(m_dataFolder);
        // Not another's lock but a server that did not answer: no one to wait for.
        if (kind == DbError::Kind::Busy && serverWasSilent(m_lastStatementMs, m_busyTimeoutMs))
            throw told(silentServerText(address, m_lastStatementMs, ofSave(statement, m_depth)),
                       statement, DbError::Kind::General);
        // A lock refused while a cut session of this connection may still hold its records:
        // most likely that session, which no wait of this one ends.
        if (const std::optional<QTime> cutAt = standingCutAt();
            cutAt && nativeCode == QLatin1String(kLockRefusedState))
            throw told(heldByEarlierSessionText(address, *cutAt, ofSave(statement, m_depth)),
                       statement, DbError::Kind::General);
        const QString refusal = refusalText(address, nativeCode, text, ofSave(statement, m_depth));
        // Past the refusals it words, the server's own words stand.
        throw DbError(refusal, statement, kind,
                      refusal == serverWords(text) ? DbError::Wording::Engine
                                                   : DbError::Wording::Clerk);
    }
    // While the folder opens, the failure is named by the file being opened.
    if (m_opened && (kind == DbError::Kind::Damaged || !m_damage.isEmpty()))
        throw told(stopForDamage(text), statement, DbError::Kind::Damaged);
    if (m_opened && kind == DbError::Kind::ReadOnly)
        throw told(QStringLiteral("The data folder %1 cannot be written (%2): nothing was "
                                  "saved, and what you typed is still on the screen. Ask "
                                  "the system administrator to give the program's users "
                                  "write access to the folder, then save again.")
                       .arg(QDir::toNativeSeparators(m_dataFolder), text),
                   statement, kind);
    if (kind == DbError::Kind::Full)
        throw told(QStringLiteral("The data folder %1 is full (%2): nothing of this save was "
                                  "stored, and what you typed is still on the screen. Free "
                                  "space on its disk, or ask the system administrator to, "
                                  "then save again.")
                       .arg(QDir::toNativeSeparators(m_dataFolder), text),
                   statement, kind);
    if (kind == DbError::Kind::Busy)
        throw told(QStringLiteral("Another workstation is using the database and did not let "
                                  "go of it in time. Try again in a moment."),
                   statement, kind);
    throw DbError(text, statement, kind);
}

QString Connection::stopForDamage(const QString& text) {
    if (!m_damage.isEmpty())
        return m_damage;
    const QString file = damagedFile();
    const QString folder = QDir::toNativeSeparators(m_dataFolder);
    m_damage = (file.isEmpty() ? QStringLiteral("A database file in %1").arg(folder)
                               : QStringLiteral("The database file %1 in %2").arg(file, folder)) +
               QStringLiteral(" is damaged (%1). Stop working in the program and call the "
                              "system administrator; nothing more is saved to it until it is "
                              "restored.")
                   .arg(text) +
               keptCopiesNote();
    // Whatever the damage, a write could spread it: none goes through from now on.
    StatementResult ignored;
    StatementFailure failure;
    m_statements->run(QStringLiteral("PRAGMA query_only = 1"), {}, ignored, failure);
    return m_damage;
}

QString Connection::damagedFile() {
    for (const QString& name : databaseNames()) {
        StatementResult result;
        StatementFailure failure;
        const bool checked = m_statements->run(
            QStringLiteral("PRAGMA %1.quick_check(1)").arg(SqliteBackend::schemaName(name)), {},
            result, failure);
        if (!checked || result.rows.isEmpty() ||
            result.rows[0].value(0).toString() != QLatin1String("ok"))
            return databaseFileName(name);
    }
    return {};
}

int Connection::waitForLock(void* connection, int attempt) {
    auto* self = static_cast<Connection*>(connection);
    if (self->m_lockWaitRefused || self->m_abandoned)
        return 0;
    const qint64 now = steadyMs();
    if (attempt == 0) {
        self->m_lockWaitStart = now;
        if (!self->m_waitingForLock) {
            self->m_waitingForLock = true;
            if (lockWaitObserver())
                lockWaitObserver()(true);
        }
    }
    return waitForLockAgain(now - self->m_lockWaitStart, self->m_busyTimeoutMs) ? 1 : 0;
}

bool waitForLockAgain(qint64 waitedMs, int timeoutMs) {
    if (waitedMs >= timeoutMs)
        return false;
    sqlite3_sleep(10);
    return true;
}

void Connection::endLockWait() {
    if (!m_waitingForLock)
        return;
    m_waitingForLock = false;
    if (lockWaitObserver())
        lockWaitObserver()(false);
}

void Connection::setBusyTimeout(int milliseconds) {
    m_busyTimeoutMs = std::max(0, milliseconds);
    // The server waits for another's lock itself; 0 there would mean for ever.
    if (m_onServer)
        execute(QStringLiteral("SET lock_timeout = %1").arg(std::max(1, m_busyTimeoutMs)));
}

void Connection::setIdleTransactionBound(int milliseconds) {
    m_idleTransactionMs = std::max(1, milliseconds);
    if (m_onServer)
        execute(QStringLiteral("SET idle_in_transaction_session_timeout = %1")
                    .arg(m_idleTransactionMs));
}

void Connection::runControl(const QString& sql) {
    StatementFailure failure;
    const bool done = runOnSession(
        sql,
        [&](StatementFailure& f) {
            observe(*this, sql, {});
            // On the server through the runner, whose wait for the answer is bounded.
            if (m_onServer) {
                StatementResult ignored;
                return m_statements->run(sql, {}, ignored, f);
            }
            QSqlQuery q(m_db);
            if (q.exec(sql))
                return true;
            const QSqlError error = q.lastError();
            f = {driverWords(error), error.nativeErrorCode()};
            return false;
        },
        failure);
    if (!done)
        fail(failure.text, failure.code, sql);
}

void Connection::begin(Writing what) {
    if (m_depth > 0) {
        runControl(m_backend->savepointSql(savepointName(m_depth)));
        ++m_depth;
        return;
    }
    // Read by the BEGIN's statement, before which a write given up on is settled.
    m_topIsSave = what == Writing::Save || what == Writing::Print;
    m_topIsPrint = what == Writing::Print;
    const bool wait = what != Writing::Remark;
    // To its COMMIT, which on a data folder waits for another's read too.
    m_lockWaitRefused = !wait;
    const auto waitAgain = qScopeGuard([this] {
        if (m_depth == 0)
            m_lockWaitRefused = false;
    });
    runControl(m_backend->beginTransactionSql());
    // Counted from here: a session that ends now takes the transaction with it.
    ++m_depth;
    ++openTransactions;
    try {
        takeWriteTurn(wait);
    } catch (...) {
        // On the server a transaction that could not begin (a lock not granted in time) is
        // still open, and refuses every statement until it is ended.
        try {
            rollbackTop();
        } catch (const DbError&) {
            // Ended with the session.
        }
        throw;
    }
}

void Connection::takeWriteTurn(bool wait) {
    const QString turn = m_backend->writeTurnSql();
    if (turn.isEmpty())
        return;
    if (const QString free = m_backend->freeWriteTurnSql();
        !free.isEmpty() && scalar(free).toBool())
        return;
    if (!wait)
        throw DbError(QStringLiteral("Another workstation is saving."), turn, DbError::Kind::Busy);
    // Another workstation's save holds it: the busy pointer shows until it is granted or the
    // wait ends as busy.
    if (!m_waitingForLock && lockWaitObserver()) {
        m_waitingForLock = true;
        lockWaitObserver()(true);
    }
    runControl(turn);
}

void Connection::commitTop() {
    const bool top = m_depth == 1;
    const bool endedBefore = m_endedSession.has_value();
    // What a new session asks about should the COMMIT's answer never come.
    std::optional<CutWrite> sent;
    try {
        // Written before COMMIT, in the transaction it confirms.
        if (top && m_onServer && !endedBefore) {
            if (const QString receipt = writeReceipt(); !receipt.isEmpty())
                sent = CutWrite{m_topIsSave ? CutKind::Save : CutKind::Remark, receipt,
                                m_sessionPid, m_sessionStart, QTime::currentTime()};
        }
        runControl(top ? QStringLiteral("COMMIT")
                       : m_backend->releaseSql(savepointName(m_depth - 1)));
    } catch (...) {
        // Whatever failed (the COMMIT refused, its session ended, what its wait let run), the
        // transaction ends here: the connection neither holds its locks nor turns the next save
        // into a savepoint of this one.
        try {
            rollbackTop();
        } catch (...) {
            // Ended with the session.
        }
        // Gone with its session as the COMMIT went out: only its receipt tells what became of it.
        const bool cutInCommit = sent && m_endedSession && !endedBefore;
        if (cutInCommit)
            m_cut = sent;
        try {
            throw;
        } catch (const DbError& e) {
            // A remark says nothing of its own: it is settled before the next write.
            if (cutInCommit && sent->what == CutKind::Save) {
                settleCutCommit();
                return;
            }
            // A folder, server or table that takes no writes says already that nothing was
            // saved.
            if (m_endedSession || e.kind() == DbError::Kind::ReadOnly)
                throw;
            throw DbError(QStringLiteral("The save failed and nothing of it was stored. ") +
                              e.message(),
                          e.statement(), e.kind(), e.wording());
        }
    }
    if (--m_depth == 0) {
        --openTransactions;
        m_lockWaitRefused = false;
    }
}

void Connection::nameSession() {
    if (m_sessionPid != 0)
        return;
    const Recordset session = query(QStringLiteral("SELECT pid, CAST(backend_start AS text) "
                                                   "FROM pg_stat_get_activity(pg_backend_pid())"));
    m_sessionPid = session.field(0).toLongLong();
    m_sessionStart = session.field(1).toString();
}

QString Connection::writeReceipt() {
    if (!m_keepsReceipts)
        m_keepsReceipts =
            !scalar(QStringLiteral("SELECT to_regclass('billing.save_receipt')")).isNull();
    if (!*m_keepsReceipts)
        return {};
    nameSession();
    // A week outlasts any wait for a cut save to be settled; pruned now and then, through the
    // index on their time, so that the save reads only the receipts it deletes.
    if (m_receiptsWritten++ % 1000 == 0)
        execute(QStringLiteral("DELETE FROM Billing..save_receipt WHERE made < now() - "
                               "interval '7 days'"));
    const QString receipt = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A transaction that wrote nothing has nothing to confirm.
    if (execute(QStringLiteral("INSERT INTO Billing..save_receipt (receipt) SELECT CAST(? AS "
                               "uuid) WHERE pg_current_xact_id_if_assigned() IS NOT NULL"),
                {receipt}) == 0)
        return {};
    return receipt;
}

std::optional<QTime> Connection::standingCutAt() const {
    if (m_cut)
        return m_cut->at;
    return std::nullopt;
}

std::optional<bool> Connection::cutRemarkStored() {
    if (m_cut && m_cut->what == CutKind::Remark)
        settleCut(CutKind::Remark);
    return std::exchange(m_cutRemarkStored, std::nullopt);
}

bool Connection::endCutSession(CutWrite& cut) {
    // The old session may still be running the write: what it stored is final once it is gone.
    // Ended by itself or, after a few seconds, by this workstation; a transaction id would not
    // do, as a server restarted after a crash hands out again the ids it never wrote to disk.
    const QVariantList session{cut.sessionPid, cut.sessionStart};
    const QString there = QStringLiteral("FROM pg_stat_get_activity(CAST(? AS integer)) WHERE "
                                         "CAST(backend_start AS text) = ?");
    // Once ended and waited for, only looked at: a process that cannot take its end yet (a
    // stopped one) would hold every later write as long again.
    const int looks = cut.endAsked ? 0 : 100;
    const WaitScope waiting(*this);
    for (int asked = 0; !query(QStringLiteral("SELECT 1 ") + there, session).eof(); ++asked) {
        if (asked == looks)
            return false;
        if (asked == 50) {
            query(QStringLiteral("SELECT pg_terminate_backend(pid) ") + there, session);
            cut.endAsked = true;
        }
        pause(100);
    }
    return true;
}

Connection::CutOutcome Connection::askAfterCut(CutWrite& cut) {
    if (!endCutSession(cut))
        return CutOutcome::Unknown;
    return query(QStringLiteral("SELECT 1 FROM Billing..save_receipt WHERE receipt = CAST(? AS "
                                "uuid)"),
                 {cut.receipt})
                   .eof()
               ? CutOutcome::NotStored
               : CutOutcome::Stored;
}

void Connection::settleCutCommit() {
    // Copied: asking opens a new session, which forgets why the last one ended.
    const StatementFailure ended = *m_endedSession;
    // A server that did not answer is not asked again now: the next write asks it.
    if (ended.code == QLatin1String(kUnansweredState))
        throw told(unknownOutcomeText(*m_cut, unansweredReason()), QStringLiteral("COMMIT"),
                   DbError::Kind::General);
    CutOutcome outcome = CutOutcome::Unknown;
    try {
        outcome = askAfterCut(*m_cut);
    } catch (const DbError&) {
        // The server is away: the save is settled once it is back.
    }
    if (outcome == CutOutcome::Unknown)
        throw told(unknownOutcomeText(*m_cut, endedReason(ended.text)), QStringLiteral("COMMIT"),
                   DbError::Kind::General);
    m_cut.reset();
    if (outcome == CutOutcome::Stored)
        return;
    throw told(QStringLiteral("The connection to the database server %1 was lost as the "
                              "save was being stored (%2): the server confirms that nothing "
                              "of it was stored, and what you typed is still on the "
                              "screen. Save again.")
                   .arg(ServerAddress::parse(m_dataFolder).shown(), endedReason(ended.text)),
               QStringLiteral("COMMIT"), DbError::Kind::Lost);
}

void Connection::settleCut(CutKind now) {
    const QString at = m_cut->at.toString(QStringLiteral("HH:mm"));
    const CutKind what = m_cut->what;
    // What became of a save is the clerk's to read: a remark, which tells nothing, waits for it.
    if (what == CutKind::Save && now == CutKind::Remark)
        throw DbError(QStringLiteral("The save cut at %1 is settled first.").arg(at));
    // A statement on its own left no receipt: its session gone is all there is to know.
    const CutOutcome outcome = what != CutKind::Statement ? askAfterCut(*m_cut)
                               : endCutSession(*m_cut)    ? CutOutcome::NotStored
                                                          : CutOutcome::Unknown;
    const QString server = ServerAddress::parse(m_dataFolder).shown();
    if (outcome == CutOutcome::Unknown) {
        if (what == CutKind::Save)
            throw told(unknownOutcomeText(*m_cut, QStringLiteral("its session has not ended yet")),
                       {}, DbError::Kind::General);
        const QString heldBack = QStringLiteral(": nothing was saved now, so that it cannot be "
                                                "stored over this later");
        throw told(QStringLiteral("The database server %1 may still store what this workstation "
                                  "sent it at %2 without an answer")
                           .arg(server, at) +
                       nextStep(heldBack + QStringLiteral(", and what you typed is still on the "
                                                          "screen. Try again in a moment; if this "
                                                          "stays, call the system administrator."),
                                heldBack + QStringLiteral("."),
                                QStringLiteral(", the previous user's change: ") + notLoggedIn()),
                   {}, DbError::Kind::General);
    }
    m_cut.reset();
    switch (what) {
    case CutKind::Statement:
        return;
    case CutKind::Remark:
        m_cutRemarkStored = outcome == CutOutcome::Stored;
        return;
    case CutKind::Save:
        break;
    }
    if (outcome == CutOutcome::Stored)
        throw told(QStringLiteral("The save cut at %1 by the lost connection to the database "
                                  "server %2 was stored after all: do not save its lines again, "
                                  "open the record again to see them. Nothing was saved now.")
                           .arg(at, server) +
                       nextStep({}, {}),
                   {}, DbError::Kind::StoredEarlier);
    throw told(QStringLiteral("The save cut at %1 by the lost connection to the database server "
                              "%2 was not stored: the server confirms it.")
                       .arg(at, server) +
                   nextStep(QStringLiteral(" Where its lines are still on the screen, save them "
                                           "again."),
                            {}) +
                   QStringLiteral(" Nothing was saved now."),
               {}, DbError::Kind::General);
}

QString Connection::unknownOutcomeText(const CutWrite& cut, const QString& why) const {
    return QStringLiteral("The connection to the database server %1 was lost as the save was "
                          "being stored at %2 (%3), and whether it was stored is not known yet.")
               .arg(ServerAddress::parse(m_dataFolder).shown(),
                    cut.at.toString(QStringLiteral("HH:mm")), why) +
           nextStep(QStringLiteral(" Do not save it again yet: what you typed stays on the screen. "
                                   "Once the server is back, the program asks it at your next "
                                   "save, before saving anything, and tells you whether it was "
                                   "stored."),
                    QStringLiteral(" Look at the record before saving it again."));
}

void Connection::rollbackTop() {
    if (--m_depth == 0) {
        --openTransactions;
        m_lockWaitRefused = false;
    }
    // The server dropped the transaction with the session.
    if (m_endedSession)
        return;
    if (m_depth == 0) {
        runControl(QStringLiteral("ROLLBACK"));
    } else {
        if (!m_onServer)
            ++ownChanges(sqliteHandle(m_db)).rollbacks;
        runControl(m_backend->rollbackToSql(savepointName(m_depth)));
        runControl(m_backend->releaseSql(savepointName(m_depth)));
    }
}

bool Connection::tableExists(const QString& database, const QString& table) {
    return !query(m_backend->tableExistsSql(database, table)).eof();
}

QStringList Connection::columns(const QString& database, const QString& table) {
    Recordset rs = query(m_backend->columnsSql(database, table));
    QStringList names;
    for (; !rs.eof(); rs.next())
        names << rs.text(QStringLiteral("name"));
    return names;
}

bool Connection::columnExists(const QString& database, const QString& table,
                              const QString& column) {
    return columns(database, table).contains(column, Qt::CaseInsensitive);
}

void Connection::addColumn(const QString& database, const QString& table, const QString& column,
                           const QString& type) {
    execute(m_backend->addColumnSql(database, table, column, type));
}

QDateTime Connection::serverNow() {
    const QString now = scalar(QStringLiteral("SELECT ") + m_backend->nowSql()).toString();
    return QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Transaction::Transaction(Connection& connection, Writing what) : m_connection(&connection) {
    m_connection->begin(what);
}

Transaction::Transaction(Transaction&& other) noexcept
    : m_connection(other.m_connection), m_open(other.m_open) {
    other.m_open = false;
}

Transaction::~Transaction() {
    if (m_open) {
        try {
            m_connection->rollbackTop();
        } catch (...) {
            // Unwinding already; the database drops an unfinished transaction on close.
        }
    }
}

void Transaction::commit() {
    if (!m_open)
        throw DbError(QStringLiteral("The transaction has already ended."));
    m_open = false;
    m_connection->commitTop();
}

void Transaction::rollback() {
    if (!m_open)
        return;
    m_open = false;
    m_connection->rollbackTop();
}

} // namespace db
