#pragma once

#include "db/backend.h"

namespace db {

// The embedded backend: one SQLite file per database, attached to one connection, with
// Billing as the main file.
class SqliteBackend : public Backend {
public:
    // A folder opened for reading only takes no write lock: its transactions only read.
    explicit SqliteBackend(bool readOnly = false) : m_readOnly(readOnly) {}
    QString translate(const QString& sql) const override;
    QString beginTransactionSql() const override {
        return m_readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
    }
    QString savepointSql(const QString& name) const override;
    QString releaseSql(const QString& name) const override;
    QString rollbackToSql(const QString& name) const override;
    QString nowSql() const override;
    QString columnsSql(const QString& database, const QString& table) const override;
    QString tableExistsSql(const QString& database, const QString& table) const override;
    QString tablesSql(const QString& database) const override;
    QString textColumnsSql(const QString& database) const override;
    QString shiftDatesSql(const QString& database, const QString& table,
                          const QString& column) const override;
    QString addColumnSql(const QString& database, const QString& table, const QString& column,
                         const QString& type) const override;
    DbError::Kind errorKind(const QString& nativeCode) const override;
    QString createTableSql(const QString& database, const QString& table,
                           const QString& body) const override;
    QString jsonRowsSql(const QList<JsonColumn>& columns) const override;

    // The schema name a database is reachable under on the connection.
    static QString schemaName(const QString& database);

private:
    bool m_readOnly;
};

} // namespace db
