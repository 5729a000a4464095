#pragma once

#include "db/row.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Binds `value` at `position` (from 1) of a prepared SQLite statement as the program binds every
// value: also what the benchmarks' bare replays bind.
void bindSqliteValue(sqlite3_stmt* statement, int position, const QVariant& value);

// What one run of a statement gave back besides its rows.
struct StatementOutcome {
    QStringList columns;
    qint64 lastInsertId = 0;
    int changed = 0;
};

// What one run of a statement gave back, every row read.
struct StatementResult : StatementOutcome {
    QVector<QVector<QVariant>> rows;
};

// Why a statement failed, in the database's own words and code.
struct StatementFailure {
    QString text;
    // The engine's own code: SQLite's extended result code, PostgreSQL's SQLSTATE.
    QString code;
};

// What runs a connection's translated statements on its engine.
class StatementRunner {
public:
    virtual ~StatementRunner() = default;
    // Runs `text` with the values bound in order; a failure is returned in `failure`.
    bool run(const QString& text, const QVariantList& values, StatementResult& result,
             StatementFailure& failure);
    // Runs `text` handing each row to `visit`, nothing kept. The visit may run other
    // statements on the connection, the same text included.
    virtual bool run(const QString& text, const QVariantList& values, const RowVisitor& visit,
                     StatementOutcome& outcome, StatementFailure& failure) = 0;
};

// The prepared statements of one SQLite connection, kept by their text so that a statement
// the program runs again is not parsed again. Every statement is reset after its run: none
// holds a lock between runs.
class StatementCache : public StatementRunner {
public:
    explicit StatementCache(sqlite3* handle) : m_handle(handle) {}
    ~StatementCache() override { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    using StatementRunner::run;
    // Rows are handed over as they are stepped to.
    bool run(const QString& text, const QVariantList& values, const RowVisitor& visit,
             StatementOutcome& outcome, StatementFailure& failure) override;
    // Finalizes every statement: before the connection closes.
    void clear();

private:
    sqlite3_stmt* prepared(const QString& text, StatementFailure& failure);

    sqlite3* m_handle;
    QHash<QString, sqlite3_stmt*> m_statements;
};

} // namespace db
