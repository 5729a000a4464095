#pragma once

#include "db/statement_cache.h"

#include <QSqlDatabase>
#include <exception>
#include <functional>

namespace db {

// The program's spelling of the schema's column names, for the result columns of "SELECT *":
// the server folds unquoted names to lower case.
void addColumnSpellings(const QStringList& names);

// Told, while a statement waits for the server's answer, how long it has waited; answers
// whether to wait on. The screen's turn comes here.
using AnswerWait = std::function<bool(qint64 waitedMs)>;
// Told a failure of what a statement's wait let run, when the statement was done all the same.
using WaitFailure = std::function<void(std::exception_ptr failure)>;

// Opens the driver's session. The client library's connect is bounded by the connect timeout,
// but the driver then runs statements of its own that would wait for ever on a server that
// stops answering in those milliseconds: past `boundMs` of the open their socket is shut, and
// `unanswered` set. Whether it opened.
bool openWithin(QSqlDatabase& database, int boundMs, bool& unanswered);

// Runs statements on the server through its client library, values sent apart from the text as
// parameters. A parameter carries no declared type (an empty text excepted): the server takes
// its type from where it stands, as SQLite takes it from the column. A statement is sent and
// its answer waited for in short slices, `wait` asked between them; when it says no more, the
// statement is cancelled, the session closed and the run fails with kUnansweredState. What
// `wait` throws cancels the statement and is thrown on, unless the server's answer says the
// statement was done: then the run goes on from it, and `failed` is told the failure. The
// session is kept only once the server has had the cancel, which must not stop a later statement;
// otherwise it is closed, also after a statement the server did answer.
class PostgresStatements : public StatementRunner {
public:
    PostgresStatements(QSqlDatabase database, AnswerWait wait, WaitFailure failed)
        : m_database(std::move(database)), m_wait(std::move(wait)), m_failed(std::move(failed)) {}
    using StatementRunner::run;
    // Rows are read in full before the first is handed over.
    bool run(const QString& text, const QVariantList& values, const RowVisitor& visit,
             StatementOutcome& outcome, StatementFailure& failure) override;

private:
    QSqlDatabase m_database;
    AnswerWait m_wait;
    WaitFailure m_failed;
};

} // namespace db
