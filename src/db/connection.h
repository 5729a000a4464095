#pragma once

#include "db/backend.h"
#include "db/recordset.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QVariantList>
#include <memory>

namespace db {

class Transaction;

// The one connection of a session: the six databases of a data folder, reached by the names
// the program uses (Billing..tbX). Typed values are always bound, never spliced.
class Connection {
public:
    // Opens (creating when missing) the database files of the data folder.
    explicit Connection(const QString& dataFolder);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString dataFolder() const { return m_dataFolder; }
    // What the report and session layers show as the server: the data folder.
    QString connectionString() const;
    const Backend& backend() const { return *m_backend; }

    Recordset query(const QString& sql, const QVariantList& params = {});
    // Runs a statement that returns no rows; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or a null value when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertId() const { return m_lastInsertId; }

    // Runs a stored procedure by its Database..name with its arguments in documented order.
    Recordset call(const QString& procedure, const QVariantList& args = {});

    // Begins a write transaction (a savepoint when one is already open); it rolls back
    // unless committed.
    Transaction transaction();
    bool inTransaction() const { return m_depth > 0; }

    bool tableExists(const QString& database, const QString& table);
    QStringList columns(const QString& database, const QString& table);
    bool columnExists(const QString& database, const QString& table, const QString& column);
    // Adds a nullable column; `type` is a plain SQL type such as "varchar(10)".
    void addColumn(const QString& database, const QString& table, const QString& column,
                   const QString& type);

    // The database's clock, in the hospital's local time.
    QDateTime serverNow();

    // Kept for callers that set them; the embedded backend has no use for either.
    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }
    QString defaultDatabase() const { return m_defaultDatabase; }
    void setDefaultDatabase(const QString& name) { m_defaultDatabase = name; }

private:
    friend class Transaction;
    void runControl(const QString& sql);
    void begin();
    void commitTop();
    void rollbackTop();

    QString m_dataFolder;
    QString m_name;
    QSqlDatabase m_db;
    std::unique_ptr<Backend> m_backend;
    int m_depth = 0;
    qint64 m_lastInsertId = 0;
    int m_lastChanged = 0;
    int m_commandTimeout = 30;
    QString m_defaultDatabase;
};

class Transaction {
public:
    explicit Transaction(Connection& connection);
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
