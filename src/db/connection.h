#pragma once

#include "db/backend.h"
#include "db/database_file.h"
#include "db/recordset.h"
#include "db/rollback_journal.h"
#include "db/row.h"
#include "db/server_session.h"
#include "db/statement_cache.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QVariantList>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QSqlError;

namespace db {

class LockedFile;
class Transaction;

// What a transaction writes. A clerk's save leaves a receipt, by which a new session tells
// whether it was stored should its COMMIT go unanswered, and waits its turn behind another
// workstation's save. An audit remark is the program's own note of a click: on the server it
// leaves a receipt too (one cut in its COMMIT is looked up before the next write, never told as
// a save; cut before, it is only written again) and, unless told to wait, takes the write turn
// only when it is free, failing as busy at once, so that a save after it waits alone. A print's own
// writes (its number, its sequence) are a save of what the clerk printed, not of typed lines.
enum class Writing { Save, Remark, WaitedRemark, Print };

// How a connection opens its data folder.
struct OpenOptions {
    // Creates the folder and the database files it lacks (a new demo folder, the tests); off,
    // a missing file is refused by name and nothing is created.
    bool createMissing = true;
    // How long a statement waits for another workstation's lock before it fails as busy: a
    // short wait under the busy pointer, after which the clerk is asked to retry or cancel.
    int busyTimeoutMs = 3000;
    // Runs SQLite's quick check over every file before anything is read or written, so that a
    // damaged file is refused by name at the program's start.
    bool checkFiles = false;
    // The program's schema of each database. Set, a file that is not its database's (an empty
    // file, another program's database, another of the six, a current one that lacks a table)
    // is refused by name as damaged before anything is written to it; the schema is created
    // only where this is not set.
    SchemaOf schemaOf = {};
    // Reads the folder without changing a byte of it (the source of a copy): every
    // transaction only reads.
    bool readOnly = false;
};

// Told when a statement starts waiting for another workstation's lock (true) and when that
// wait ends (false), so the layer above can show the busy pointer meanwhile. One for the run.
void setLockWaitObserver(std::function<void(bool waiting)> observer);

// Told, on the thread of a statement that waits for the server's answer (or for a restarting
// server), every few hundredths of a second how long the wait has lasted, and once with -1 when
// it ends: what keeps the screen painted and shows the busy pointer meanwhile. It must not run
// statements on the waiting connection; one that tries is refused. One for the run.
void setAnswerWaitObserver(std::function<void(qint64 waitedMs)> observer);

// Told, inside the wait, a failure thrown by what the answer-wait observer ran when the statement
// it held up was done all the same: the statement's caller goes on from what the server did, so
// the failure is the observer's to tell. Without one it goes to standard error. One for the run.
void setWaitFailureObserver(std::function<void(std::exception_ptr failure)> observer);

// A clerk's new action begins (a click, a key, a window closed by the clerk): a server given up
// on during the last one is asked again. Until then what the action goes on to send fails at
// once, so that the clerk waits one bound per action. Not counted while a statement of this
// thread waits.
void startAction();

// What the clerk's present action is for, where that changes what its failure tells: a
// statement that was to be printed is told as not printed, a program that closes asks no one to
// try again, and a stand-by's log-in refused at its first write, or held up by another
// workstation, is told as no log-in, the box the code and password were typed in gone.
enum class Purpose { Work, Print, Close, LogIn };

// While it lives, the clerk's action on this thread is for `purpose`.
class ActionPurpose {
public:
    explicit ActionPurpose(Purpose purpose);
    ~ActionPurpose();
    ActionPurpose(const ActionPurpose&) = delete;
    ActionPurpose& operator=(const ActionPurpose&) = delete;

private:
    Purpose m_outer;
};

// Whether a connection of this thread is inside a transaction: no window may open then, as it
// would hold the transaction's locks for as long as the clerk reads.
bool transactionOpenOnThisThread();

// The file of one of the six databases in a data folder ("Billing" -> "Billing.db").
QString databaseFileName(const QString& database);
// The database files the folder lacks, by file name; all six for a folder that is not there.
QStringList missingDatabaseFiles(const QString& dataFolder);

// The one connection of a session: the six databases of a data folder, or the six schemas of
// the hospital's server, reached by the names the program uses (Billing..tbX). Typed values
// are always bound, never spliced.
class Connection {
public:
    // Opens the database files of the data folder, or the server a postgresql:// address
    // names. A file that cannot be opened or read, or a server that cannot be reached, is
    // refused with a DbError naming it.
    explicit Connection(const QString& location, const OpenOptions& options = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The data folder, or the server's address: what opens the same databases again.
    QString dataFolder() const { return m_dataFolder; }
    bool onServer() const { return m_onServer; }
    // What the status bar names: the data folder, or the server's host.
    QString serverName() const;
    // Never given to another connection of the run: what keeps a connection's own state apart.
    const QString& uniqueName() const { return m_name; }
    // What the report and session layers show as the server: the data folder.
    QString connectionString() const;
    const Backend& backend() const { return *m_backend; }
    // What opening the data folder did that its user must be told of (a journal rolled back
    // that the program could not tell was the file's, and where it kept the file before).
    const QStringList& openingNotes() const { return m_openingNotes; }

    Recordset query(const QString& sql, const QVariantList& params = {});
    // Runs a query handing each row to `visit` as it is read, for callers that only walk
    // forward and keep what they need; the result's column names.
    QStringList forEachRow(const QString& sql, const QVariantList& params, const RowVisitor& visit);
    // Runs a statement that returns no rows; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or a null value when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertId() const { return m_lastInsertId; }

    // A mark that differs whenever `table` of `database` may have changed since it was taken:
    // a change by this connection (committed or not) or a commit by any other. What was read
    // under an equal mark still holds. A data folder marks the others' commits to the file and
    // this connection's own changes of the table, also inside a transaction; the server marks
    // the tables its triggers count, also inside a transaction until that transaction writes
    // the table. Empty where there is no such mark.
    QVector<qint64> changeMark(const QString& database, const QString& table);

    // Runs a stored procedure by its Database..name with its arguments in documented order.
    Recordset call(const QString& procedure, const QVariantList& args = {});

    // Begins a write transaction (a savepoint when one is already open); it rolls back
    // unless committed. A commit that fails rolls back too: the connection is then clean and
    // the next save starts afresh. What it writes counts for a top transaction only.
    Transaction transaction(Writing what = Writing::Save);
    bool inTransaction() const { return m_depth > 0; }
    // Whether a save cut earlier waits to be settled, and told, at the next write.
    bool saveUnsettled() const { return m_cut && m_cut->what == CutKind::Save; }
    // Whether the remark whose COMMIT went unanswered was stored after all: asked, once its
    // session is ended and gone, at the first call after the cut (or found by a write before),
    // and forgotten then. Empty where no remark was cut since; raises while the server cannot
    // tell.
    std::optional<bool> cutRemarkStored();

    bool tableExists(const QString& database, const QString& table);
    QStringList columns(const QString& database, const QString& table);
    bool columnExists(const QString& database, const QString& table, const QString& column);
    // Adds a nullable column; `type` is a plain SQL type such as "varchar(10)".
    void addColumn(const QString& database, const QString& table, const QString& column,
                   const QString& type);

    // After tables were created or changed on this connection.
    void schemaChanged() {
        m_backend->forgetCatalogue();
        m_keepsReceipts.reset();
    }

    // The database's clock, in the hospital's local time.
    QDateTime serverNow();

    // Whether a statement would run on the session the connection has, without opening a new
    // one first; always so on a data folder.
    bool sessionOpen() const;

    int busyTimeout() const { return m_busyTimeoutMs; }
    void setBusyTimeout(int milliseconds);
    // How long the server lets this session's transaction stand idle before it ends the
    // session (a frozen workstation's save); on the server only.
    void setIdleTransactionBound(int milliseconds);
    // How long a new session is waited for after the server ended the last one (a restart).
    void setReopenWait(int milliseconds) { m_reopenWaitMs = milliseconds; }
    // How long a statement waits for the server's answer before the session is given up.
    void setAnswerWait(int milliseconds) { m_answerWaitMs = milliseconds; }
    // Ends the statement's wait for the server's answer, or for another workstation's lock on a
    // data folder, as its bound would; from any thread.
    void abandonWaits() { m_abandoned = true; }

    // Kept for callers that set them; the embedded backend has no use for either.
    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }
    QString defaultDatabase() const { return m_defaultDatabase; }
    void setDefaultDatabase(const QString& name) { m_defaultDatabase = name; }

private:
    friend class Transaction;
    // What a write given up on was: a save's (or a print's) COMMIT, a remark's, or one statement
    // outside a transaction.
    enum class CutKind { Save, Remark, Statement };
    void openFolder(const OpenOptions& options);
    void openServer();
    // The settings of a new session on the server.
    void prepareServerSession();
    // Opens a new session on the server after the last one ended, giving a restarting server
    // a few seconds; raises the message naming the server when it stays out of reach, which
    // speaks of typed lines only when `statement` belongs to a save.
    void reopenServerSession(const QString& statement);
    // After a statement failed on the server: whether the server ended the session (a restart,
    // a crash, a cut, a transaction left standing too long).
    bool sessionEnded(const QString& sqlState) const;
    // While it lives, the screen is told of the waits of this connection's statements; the
    // outermost tells their end.
    class WaitScope {
    public:
        explicit WaitScope(Connection& c) : m_connection(c) { ++c.m_waitNesting; }
        ~WaitScope() { m_connection.endWait(); }
        WaitScope(const WaitScope&) = delete;
        WaitScope& operator=(const WaitScope&) = delete;

    private:
        Connection& m_connection;
    };
    // Whether a statement goes on waiting for the server's answer, the screen told meanwhile.
    bool keepWaiting(qint64 waitedMs);
    void tellWait();
    void endWait();
    // Sleeps, telling the screen as a statement's wait does.
    void pause(int milliseconds);
    // Why a session was given up: the server did not answer in time.
    QString unansweredReason() const;
    // Whether the server went silent earlier in the clerk's present action.
    bool silentThisAction() const;
    // Raises what a statement the server did not answer tells; `sent` when it went out, which
    // for a write outside a save leaves its outcome unknown.
    [[noreturn]] void failUnanswered(const QString& statement, bool sent, int waitedMs);
    // Said of an earlier save, cut, while its outcome stays unknown.
    QString stillUnsettledNote() const;
    // Raises what a save cut by the session's end tells the clerk; the transaction is gone.
    [[noreturn]] void failEndedSession(const QString& text, const QString& sqlState,
                                       const QString& statement);
    // Runs one statement through `attempt`; on the server, a session that had ended is
    // replaced first, and the statement runs again on a new one when nothing of a
    // transaction was sent yet.
    bool runOnSession(const QString& statement,
                      const std::function<bool(StatementFailure&)>& attempt,
                      StatementFailure& failure);
    // A write given up on while its session may still run it: a transaction's COMMIT, found
    // again by the receipt the transaction wrote, or one statement outside a transaction, which
    // leaves none. Nothing more is written until its session is ended and gone.
    struct CutWrite {
        CutKind what = CutKind::Statement;
        QString receipt;
        qint64 sessionPid = 0;
        QString sessionStart;
        QTime at;
        // Ended by this workstation and waited for once.
        bool endAsked = false;
    };
    enum class CutOutcome { Stored, NotStored, Unknown };
    // Names the session by its process and start, which find it in the server's activity list
    // should a write of it be given up; once a session.
    void nameSession();
    // Writes the receipt of the top transaction, which must be open; "" where the transaction
    // wrote nothing or the server keeps no receipts.
    QString writeReceipt();
    // Ends the cut write's session, after a few seconds' looks in which it may end by itself,
    // and waits a bounded while, the screen told, for it to be gone; whether it is.
    bool endCutSession(CutWrite& cut);
    // Whether the cut transaction was stored: once its session is gone, whether its receipt is
    // there; unknown while the session stays.
    CutOutcome askAfterCut(CutWrite& cut);
    // A save whose COMMIT was cut: returns when it was stored; raises otherwise, as a save cut
    // inside its transaction when nothing was stored, and keeps it to settle before the next
    // write when the server cannot tell yet.
    void settleCutCommit();
    // Before a write (`now`) while an earlier one was given up: ends its session and waits for it
    // to be gone, then tells what became of it to whom it concerns; raises where this write must
    // not be sent.
    void settleCut(CutKind now);
    // What the clerk reads while the cut save's outcome is not known.
    QString unknownOutcomeText(const CutWrite& cut, const QString& why) const;
    void close();
    [[noreturn]] void fail(const QSqlError& error, const QString& statement);
    [[noreturn]] void fail(const QString& text, const QString& nativeCode,
                           const QString& statement);
    // The failure `fail` raises, before it is marked as a read's.
    [[noreturn]] void raiseFailure(const QString& text, const QString& nativeCode,
                                   const QString& statement);
    // When a cut session of this connection, not known to have ended, was cut: what may still
    // hold the records a later statement waits for.
    std::optional<QTime> standingCutAt() const;
    // After the database reported a damaged file: names it, and lets nothing more be written
    // on this connection. The message the clerk reads.
    QString stopForDamage(const QString& text);
    // The file of the folder whose quick check fails, or "" when each passes.
    QString damagedFile();
    static int waitForLock(void* connection, int attempt);
    void endLockWait();
    // Runs one step of opening `database`; a failure is raised again naming its file.
    void openStep(const QString& database, const std::function<void()>& step);
    // Raises the damage of the file of `database` when it is not that database's.
    void requireItsFile(const QString& database, const SchemaOf& schemaOf);
    // What opening the folder's files must know before SQLite opens them.
    struct FilesAtRest {
        // The databases whose file's own cut save the opening rolls back: told apart from the
        // others only once it has.
        QStringList afterRollback;
        // The databases a reader opens as files nobody changes: they keep a write-ahead log,
        // whose index SQLite would otherwise write beside them.
        QStringList unchanging;
        // Of those rolled back, the databases whose file and journal were kept before, the
        // program unable to tell whether the journal is the file's own.
        QStringList keptBefore;
    };
    // Refuses by name, before SQLite opens any file, what its opening would write into a file:
    // a write-ahead log beside one; a rollback journal that is not the file's own as the file
    // lies now, or not whole; on a folder only read, a journal to be rolled back or deleted.
    // Where it cannot tell a journal's, it keeps the file and the journal before the rollback,
    // once no file is refused.
    FilesAtRest refuseWhatOpeningWouldWrite(const OpenOptions& options);
    // Keeps the file of `database` and its journal beside them; what the opening tells of it.
    // Where it cannot, it removes every copy the opening kept and refuses the folder.
    QString keptBeforeRollback(const LockedFile& locked, const QString& database);
    // What every failure after a rollback of copies kept adds: where they are; "" when none
    // were.
    QString keptCopiesNote() const;
    // Reads the catalogue of `database`, which plays its journal; for a file kept before the
    // rollback, checks it whole, since a journal not the file's own damages it.
    void readCatalogue(const QString& database, bool checkWhole);
    // After the rollback of `database`'s journal left its file damaged (`why`): puts the file
    // back as it lay, the journal kept aside. The refusal to raise.
    DbError putBackAsItLay(const QString& database, const QString& why);
    void runControl(const QString& sql);
    // Translates and binds `sql`, hands it to `runner` and raises its failure.
    template <typename Runner>
    void run(const QString& sql, const QVariantList& params, const StatementOutcome& outcome,
             const Runner& runner);
    void begin(Writing what);
    // Waits for the backend's write turn, if it has one, under the busy pointer.
    void takeWriteTurn(bool wait);
    void commitTop();
    void rollbackTop();

    QString m_dataFolder;
    QStringList m_openingNotes;
    KeptBeforeRollback m_keptBeforeRollback;
    // The database whose rollback left its file damaged, and what the check said.
    std::optional<std::pair<QString, QString>> m_damagedByRollback;
    QString m_name;
    QSqlDatabase m_db;
    std::unique_ptr<Backend> m_backend;
    std::unique_ptr<StatementRunner> m_statements;
    bool m_onServer = false;
    int m_depth = 0;
    qint64 m_lastInsertId = 0;
    int m_lastChanged = 0;
    int m_commandTimeout = 30;
    int m_busyTimeoutMs = 3000;
    int m_idleTransactionMs = kIdleInTransactionMs;
    int m_reopenWaitMs = kReopenWaitMs;
    int m_answerWaitMs = kAnswerWaitMs;
    std::atomic<bool> m_abandoned{false};
    // The clerk's action in which the server went silent (0: none), and how long it was waited.
    quint64 m_silentAction = 0;
    int m_unansweredMs = 0;
    int m_waitNesting = 0;
    qint64 m_waitStartMs = 0;
    bool m_waitTold = false;
    // Inside the screen's turn of a wait: a statement asked for now is refused.
    bool m_inWait = false;
    bool m_waitingForLock = false;
    // While a remark's transaction is open: a lock held by another fails as busy at once.
    bool m_lockWaitRefused = false;
    // Whether the open top transaction is a save (or a print's), or a remark; each leaves a
    // receipt.
    bool m_topIsSave = true;
    bool m_topIsPrint = false;
    qint64 m_lockWaitStart = 0;
    bool m_opened = false;
    // Why the server ended the session, once it did: the transaction it held is gone, and a
    // new session is opened before the next statement outside a transaction.
    std::optional<StatementFailure> m_endedSession;
    // A new session could not be opened the last time it was tried.
    bool m_serverAway = false;
    // When the session last finished a statement, by the steady clock, and how long it had
    // then stood idle when it was found ended: what tells a frozen save from a working one.
    qint64 m_lastStatementEndMs = 0;
    qint64 m_idleBeforeEndMs = 0;
    // How long the last statement took to be answered.
    qint64 m_lastStatementMs = 0;
    // The server session's process and start, which name it in the server's activity list;
    // asked at the session's first write (0 until then).
    qint64 m_sessionPid = 0;
    QString m_sessionStart;
    // Whether the server's schema keeps save receipts; asked at the first save.
    std::optional<bool> m_keepsReceipts;
    int m_receiptsWritten = 0;
    // The write given up on whose outcome is not settled yet.
    std::optional<CutWrite> m_cut;
    // Whether the remark cut last was stored, once a write found out, until it is asked.
    std::optional<bool> m_cutRemarkStored;
    // Set once a file was found damaged: every later failure says so.
    QString m_damage;
    QString m_defaultDatabase;
};

class Transaction {
public:
    Transaction(Connection& connection, Writing what);
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction& operator=(Transaction&&) = delete;

    void commit();
    void rollback();

private:
    Connection* m_connection;
    bool m_open = true;
};

} // namespace db
