#pragma once

#include "db/row.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3;

namespace db {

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
    int code = 0;
};

// The prepared statements of one connection, kept by their text so that a statement the
// program runs again is not parsed again. Every statement is reset after its run: none holds
// a lock between runs.
class StatementCache {
public:
    explicit StatementCache(sqlite3* handle) : m_handle(handle) {}
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // Runs `text` with the values bound in order; a failure is returned in `failure`.
    bool run(const QString& text, const QVariantList& values, StatementResult& result,
             StatementFailure& failure);
    // Runs `text` handing each row to `visit` as it is stepped to, nothing kept. The visit may
    // run other statements on the connection, the same text included.
    bool run(const QString& text, const QVariantList& values, const RowVisitor& visit,
             StatementOutcome& outcome, StatementFailure& failure);
    // Finalizes every statement: before the connection closes.
    void clear();

private:
    sqlite3_stmt* prepared(const QString& text, StatementFailure& failure);

    sqlite3* m_handle;
    QHash<QString, sqlite3_stmt*> m_statements;
};

} // namespace db
