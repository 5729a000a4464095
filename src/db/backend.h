#pragma once

#include "db/db_error.h"

#include <QString>
#include <QStringList>

namespace db {

// Everything that depends on the SQL dialect lives behind this interface, so that a server
// backend can stand beside the embedded one without touching callers.
class Backend {
public:
    virtual ~Backend() = default;

    // Rewrites the program's portable SQL (objects named Database..object, GetDate() for the
    // server clock) into the backend's own form.
    virtual QString translate(const QString& sql) const = 0;
    virtual QString beginTransactionSql() const = 0;
    virtual QString savepointSql(const QString& name) const = 0;
    virtual QString releaseSql(const QString& name) const = 0;
    virtual QString rollbackToSql(const QString& name) const = 0;
    virtual QString nowSql() const = 0;
    // Catalogue: the statement listing a table's columns (column "name" in its result).
    virtual QString columnsSql(const QString& database, const QString& table) const = 0;
    virtual QString tableExistsSql(const QString& database, const QString& table) const = 0;
    // Adds a nullable column of the given SQL type to an existing table.
    virtual QString addColumnSql(const QString& database, const QString& table,
                                 const QString& column, const QString& type) const = 0;
    // What a failure the driver reported with this native error code means for the caller.
    virtual DbError::Kind errorKind(const QString& nativeCode) const = 0;
};

// The six databases of the hospital system, under the names the program uses.
const QStringList& databaseNames();

} // namespace db
