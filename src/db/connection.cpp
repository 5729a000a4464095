#include "db/connection.h"

#include "base/dates.h"
#include "base/money.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "db/sqlite_backend.h"
#include "db/sqlite_functions.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace db {

namespace {

QVariant bindable(const QVariant& value) {
    if (value.isNull())
        return value;
    if (value.userType() == qMetaTypeId<base::Money>())
        return value.value<base::Money>().toDouble();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return base::sqlDateTime(value.toDateTime());
    case QMetaType::QDate:
        return base::sqlDate(value.toDate());
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QString savepointName(int depth) {
    return QStringLiteral("sp_%1").arg(depth);
}

} // namespace

Connection::Connection(const QString& dataFolder)
    : m_dataFolder(QDir(dataFolder).absolutePath()), m_backend(std::make_unique<SqliteBackend>()) {
    static std::atomic<int> serial{0};
    m_name = QStringLiteral("velmar-%1").arg(++serial);
    if (!QDir().mkpath(m_dataFolder))
        throw DbError(QStringLiteral("Cannot create the data folder %1.").arg(m_dataFolder));

    const QDir dir(m_dataFolder);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(dir.filePath(QStringLiteral("Billing.db")));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    if (!m_db.open())
        throw DbError(m_db.lastError().text());
    registerSqliteFunctions(m_db);
    for (const QString& name : databaseNames()) {
        if (name == QLatin1String("Billing"))
            continue;
        execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(name),
                {dir.filePath(name + QStringLiteral(".db"))});
    }
    // A rollback journal keeps a commit across the attached files atomic.
    for (const QString& name : databaseNames())
        query(
            QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(SqliteBackend::schemaName(name)));
    execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

Connection::~Connection() {
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QString Connection::connectionString() const {
    return QStringLiteral("Data Source=%1").arg(m_dataFolder);
}

Recordset Connection::query(const QString& sql, const QVariantList& params) {
    const QString text = m_backend->translate(sql);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(text))
        throw DbError(q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                             : q.lastError().databaseText(),
                      text);
    for (const QVariant& p : params)
        q.addBindValue(bindable(p));
    if (!q.exec())
        throw DbError(q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                             : q.lastError().databaseText(),
                      text);
    m_lastInsertId = q.lastInsertId().toLongLong();

    QStringList columns;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row[i] = q.value(i);
        rows.push_back(std::move(row));
    }
    m_lastChanged = q.numRowsAffected();
    return Recordset(std::move(columns), std::move(rows));
}

int Connection::execute(const QString& sql, const QVariantList& params) {
    query(sql, params);
    return m_lastChanged;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    const Recordset rs = query(sql, params);
    return rs.eof() || rs.columns().isEmpty() ? QVariant() : rs.field(0);
}

Recordset Connection::call(const QString& procedure, const QVariantList& args) {
    const Procedure* p = ProcedureRegistry::instance().find(procedure);
    if (!p)
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
    return (*p)(*this, args);
}

Transaction Connection::transaction() {
    return Transaction(*this);
}

void Connection::runControl(const QString& sql) {
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        throw DbError(q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                             : q.lastError().databaseText(),
                      sql);
}

void Connection::begin() {
    runControl(m_depth == 0 ? m_backend->beginTransactionSql()
                            : m_backend->savepointSql(savepointName(m_depth)));
    ++m_depth;
}

void Connection::commitTop() {
    if (m_depth == 1)
        runControl(QStringLiteral("COMMIT"));
    else
        runControl(m_backend->releaseSql(savepointName(m_depth - 1)));
    --m_depth;
}

void Connection::rollbackTop() {
    --m_depth;
    if (m_depth == 0) {
        runControl(QStringLiteral("ROLLBACK"));
    } else {
        runControl(m_backend->rollbackToSql(savepointName(m_depth)));
        runControl(m_backend->releaseSql(savepointName(m_depth)));
    }
}

bool Connection::tableExists(const QString& database, const QString& table) {
    return !query(m_backend->tableExistsSql(database, table)).eof();
}

QStringList Connection::columns(const QString& database, const QString& table) {
    Recordset rs = query(m_backend->columnsSql(database, table));
    QStringList names;
    for (; !rs.eof(); rs.next())
        names << rs.text(QStringLiteral("name"));
    return names;
}

bool Connection::columnExists(const QString& database, const QString& table,
                              const QString& column) {
    return columns(database, table).contains(column, Qt::CaseInsensitive);
}

void Connection::addColumn(const QString& database, const QString& table, const QString& column,
                           const QString& type) {
    execute(m_backend->addColumnSql(database, table, column, type));
}

QDateTime Connection::serverNow() {
    const QString now = scalar(QStringLiteral("SELECT ") + m_backend->nowSql()).toString();
    return QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Transaction::Transaction(Connection& connection) : m_connection(&connection) {
    m_connection->begin();
}

Transaction::Transaction(Transaction&& other) noexcept
    : m_connection(other.m_connection), m_open(other.m_open) {
    other.m_open = false;
}

Transaction::~Transaction() {
    if (m_open) {
        try {
            m_connection->rollbackTop();
        } catch (...) {
            // Unwinding already; the database drops an unfinished transaction on close.
        }
    }
}

void Transaction::commit() {
    if (!m_open)
        throw DbError(QStringLiteral("The transaction has already ended."));
    m_open = false;
    m_connection->commitTop();
}

void Transaction::rollback() {
    if (!m_open)
        return;
    m_open = false;
    m_connection->rollbackTop();
}

} // namespace db
