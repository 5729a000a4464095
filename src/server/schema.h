#pragma once

#include "db/database_file.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace server {

// Brings the data folder's databases up to the program's schema: creates missing tables and
// indexes, adds missing columns, and applies the numbered upgrade steps not yet recorded in
// schema_version. Never drops or rewrites what is there.
void upgradeSchema(db::Connection& connection);

// True when the databases carry the program's schema and every upgrade step.
bool schemaUpToDate(db::Connection& connection);

// The tables the program's schema gives `database`, in the order the schema creates them.
QStringList schemaTables(const QString& database);

// The program's schema of `database`: its tables and the stamp of a file that holds them.
db::DatabaseSchema databaseSchema(const QString& database);

// The schema version a data folder reaches after upgradeSchema.
int currentSchemaVersion();

// Statements of a script, split on top-level semicolons, comments removed.
QStringList splitStatements(const QString& script);

} // namespace server
