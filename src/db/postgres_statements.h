#pragma once

#include "db/statement_cache.h"

#include <QSqlDatabase>

namespace db {

// The program's spelling of the schema's column names, for the result columns of "SELECT *":
// the server folds unquoted names to lower case.
void addColumnSpellings(const QStringList& names);

// Runs statements on the server through its client library, values sent apart from the text as
// parameters. A parameter carries no declared type (an empty text excepted): the server takes
// its type from where it stands, as SQLite takes it from the column.
class PostgresStatements : public StatementRunner {
public:
    explicit PostgresStatements(QSqlDatabase database) : m_database(std::move(database)) {}
    using StatementRunner::run;
    // Rows are read in full before the first is handed over.
    bool run(const QString& text, const QVariantList& values, const RowVisitor& visit,
             StatementOutcome& outcome, StatementFailure& failure) override;

private:
    QSqlDatabase m_database;
};

} // namespace db
