#pragma once

#include "db/backend.h"

#include <QHash>
#include <functional>
#include <optional>

namespace db {

// What the server's catalogue says about a table's keys, for the statements that need them.
struct TableKeys {
    QStringList primaryKey;
    QString identity; // the column the server numbers, as SQLite numbers INTEGER PRIMARY KEY
};
// By "schema.table", lower case.
using KeyCatalogue = QHash<QString, TableKeys>;

// The server backend: the six databases are six schemas of one PostgreSQL database.
class PostgresBackend : public Backend {
public:
    // `loadKeys` reads the key catalogue the first time a statement needs it.
    explicit PostgresBackend(std::function<KeyCatalogue()> loadKeys)
        : m_loadKeys(std::move(loadKeys)) {}

    QString translate(const QString& sql) const override;
    QString beginTransactionSql() const override;
    QString writeTurnSql() const override;
    QString freeWriteTurnSql() const override;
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

    void forgetCatalogue() override { m_keys.reset(); }
    QStringList afterBulkCopySql(const QString& database, const QString& table) const;
    // The columns that name one row of the table (its primary key, else its first unique
    // index); none when it has neither.
    QStringList keyColumns(const QString& database, const QString& table) const;
    // The column definitions of a schema script's table body, in the server's words.
    static QStringList columnDefinitions(const QString& table, const QString& body);

    // The schema a database is (lower case, as the server folds unquoted names).
    static QString schemaName(const QString& database);
    // The server's type for a column the schema scripts give in SQLite's words.
    static QString serverType(const QString& type, const QString& table,
                              const QString& column);
    // The server's type of a column the schema scripts give as TEXT that holds a date
    // ("timestamp(0)", or "date" for a day alone); empty for text.
    static QString dateType(const QString& table, const QString& column);
    // The column the program reads an INSERT's new number from.
    static QLatin1String insertedIdColumn() { return QLatin1String("velmar_inserted_id"); }

private:
    // Each item of the body, columns in the server's words, table constraints as they are.
    static QStringList serverItems(const QString& table, const QString& body,
                                   bool withConstraints);
    const TableKeys* keysOf(const QString& table) const;
    // What an INSERT needs after it on the server: the conflict clause of SQLite's
    // "INSERT OR IGNORE/REPLACE" and the new row's number.
    QString insertTail(const QString& insert, const QString& orWhat) const;

    std::function<KeyCatalogue()> m_loadKeys;
    mutable std::optional<KeyCatalogue> m_keys;
};

// What makes a table number its next rows after those a bulk copy wrote with their own numbers:
// nothing on an engine that does so by itself.
QStringList afterBulkCopySql(const Backend& backend, const QString& database, const QString& table);

} // namespace db
