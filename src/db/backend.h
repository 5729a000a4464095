#pragma once

#include "db/db_error.h"

#include <QString>
#include <QStringList>

namespace db {

// A column of rows read from JSON; a number column reads as the engine's exact number.
struct JsonColumn {
    QString name;
    bool number = false;
};

// Everything that depends on the SQL dialect lives behind this interface, so that a server
// backend can stand beside the embedded one without touching callers.
class Backend {
public:
    virtual ~Backend() = default;

    // Rewrites the program's portable SQL (objects named Database..object, GetDate() for the
    // server clock) into the backend's own form.
    virtual QString translate(const QString& sql) const = 0;
    virtual QString beginTransactionSql() const = 0;
    // Run right after the transaction begins, when not empty: what makes writers take turns.
    virtual QString writeTurnSql() const { return {}; }
    // Takes the write turn only when no one holds it, answering true then; empty when the
    // backend cannot tell.
    virtual QString freeWriteTurnSql() const { return {}; }
    virtual QString savepointSql(const QString& name) const = 0;
    virtual QString releaseSql(const QString& name) const = 0;
    virtual QString rollbackToSql(const QString& name) const = 0;
    virtual QString nowSql() const = 0;
    // Catalogue: the statement listing a table's columns (column "name" in its result).
    virtual QString columnsSql(const QString& database, const QString& table) const = 0;
    virtual QString tableExistsSql(const QString& database, const QString& table) const = 0;
    // The database's tables (column "name").
    virtual QString tablesSql(const QString& database) const = 0;
    // The database's text columns (columns "tbl" and "col").
    virtual QString textColumnsSql(const QString& database) const = 0;
    // Moves the dates at the start of a text column's values by a bound number of days, time
    // and anything after the date kept; other values stay.
    virtual QString shiftDatesSql(const QString& database, const QString& table,
                                  const QString& column) const = 0;
    // Adds a nullable column of the given SQL type to an existing table.
    virtual QString addColumnSql(const QString& database, const QString& table,
                                 const QString& column, const QString& type) const = 0;
    // What a failure the driver reported with this native error code means for the caller.
    virtual DbError::Kind errorKind(const QString& nativeCode) const = 0;
    // The table of a schema script ("(columns...)" in SQLite's words) in the backend's DDL.
    virtual QString createTableSql(const QString& database, const QString& table,
                                   const QString& body) const = 0;
    // A subquery reading a JSON array of arrays bound as one value: a row per inner array, its
    // values in the columns' order.
    virtual QString jsonRowsSql(const QList<JsonColumn>& columns) const = 0;
    // Tables or keys changed: what the backend read of the catalogue is read again.
    virtual void forgetCatalogue() {}
};

// The six databases of the hospital system, under the names the program uses.
const QStringList& databaseNames();

} // namespace db
