#include "server/schema.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/sqlite_backend.h"
#include "server/upgrade_steps.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

static void initSchemaResources() {
    Q_INIT_RESOURCE(schema);
}

namespace server {

namespace {

const QString kScratch = QStringLiteral("schema_scratch");

QString readScript(const QString& database) {
    QFile file(QStringLiteral(":/schema/%1.sql").arg(database));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("The schema of %1 is missing.").arg(database));
    return QString::fromUtf8(file.readAll());
}

struct ColumnInfo {
    QString name;
    QString type;
    QVariant defaultValue;
    bool notNull = false;
};

QVector<ColumnInfo> columnInfo(db::Connection& c, const QString& schema, const QString& table) {
    db::Recordset rs = c.query(
        QStringLiteral("SELECT name, type, dflt_value, \"notnull\" FROM pragma_table_info(?, ?)"),
        {table, schema});
    QVector<ColumnInfo> columns;
    for (; !rs.eof(); rs.next())
        columns.push_back(
            {rs.text("name"), rs.text("type"), rs.field("dflt_value"), rs.flag("notnull")});
    return columns;
}

bool objectExists(db::Connection& c, const QString& schema, const QString& type,
                  const QString& name) {
    return !c.query(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = ? AND "
                                   "lower(name) = lower(?)")
                        .arg(schema),
                    {type, name})
                .eof();
}

// A database file that was reconciled with a script keeps the script's fingerprint in its
// header (user_version), so that later openings need not compare any table.
int fingerprint(const QString& script) {
    const QByteArray hash =
        QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha1).left(4);
    const quint32 bits = (quint32(quint8(hash[0])) << 24) | (quint32(quint8(hash[1])) << 16) |
                         (quint32(quint8(hash[2])) << 8) | quint32(quint8(hash[3]));
    return int(bits & 0x7fffffff) | 1; // never 0, the value of a file never reconciled
}

int storedFingerprint(db::Connection& c, const QString& database) {
    return c.scalar(QStringLiteral("PRAGMA %1.user_version")
                        .arg(db::SqliteBackend::schemaName(database)))
        .toInt();
}

// A read only: every file carries its script's fingerprint and every upgrade step is recorded.
bool upToDate(db::Connection& c) {
    for (const QString& database : db::databaseNames()) {
        if (storedFingerprint(c, database) != fingerprint(readScript(database)))
            return false;
    }
    return c.scalar(QStringLiteral("SELECT COALESCE(MAX(step), 0) FROM main.schema_version"))
               .toInt() == currentSchemaVersion();
}

// A script's CREATE TABLE statement; the table's name is the first capture.
const QRegularExpression& createTable() {
    static const QRegularExpression pattern(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Creates what the script names and the folder lacks; adds columns a table has gained.
void reconcile(db::Connection& c, const QString& database) {
    static const QRegularExpression createIndex(
        QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString schema = db::SqliteBackend::schemaName(database);

    for (const QString& statement : splitStatements(readScript(database))) {
        if (const auto m = createTable().match(statement); m.hasMatch()) {
            const QString table = m.captured(1);
            const QString body = statement.mid(m.capturedEnd(1));
            if (!objectExists(c, schema, QStringLiteral("table"), table)) {
                c.execute(QStringLiteral("CREATE TABLE %1.%2%3").arg(schema, table, body));
                continue;
            }
            c.execute(QStringLiteral("CREATE TABLE %1.%2%3").arg(kScratch, table, body));
            const auto have = columnInfo(c, schema, table);
            for (const ColumnInfo& wanted : columnInfo(c, kScratch, table)) {
                const bool present = std::any_of(have.begin(), have.end(), [&](const auto& h) {
                    return h.name.compare(wanted.name, Qt::CaseInsensitive) == 0;
                });
                if (present)
                    continue;
                QString add = QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                                  .arg(schema, table, wanted.name, wanted.type);
                if (!wanted.defaultValue.isNull())
                    add += QStringLiteral(" DEFAULT ") + wanted.defaultValue.toString();
                if (wanted.notNull)
                    add += QStringLiteral(" NOT NULL");
                c.execute(add);
            }
            c.execute(QStringLiteral("DROP TABLE %1.%2").arg(kScratch, table));
        } else if (const auto m = createIndex.match(statement); m.hasMatch()) {
            const QString index = m.captured(2);
            if (!objectExists(c, schema, QStringLiteral("index"), index))
                c.execute(QString(statement).insert(m.capturedStart(2), schema + QLatin1Char('.')));
        } else {
            throw db::DbError(QStringLiteral("The schema of %1 holds a statement other than "
                                             "CREATE TABLE or CREATE INDEX.")
                                  .arg(database),
                              statement);
        }
    }
}

} // namespace

QStringList splitStatements(const QString& script) {
    QStringList statements;
    QString current;
    bool inString = false;
    for (int i = 0; i < script.size(); ++i) {
        const QChar ch = script[i];
        if (!inString && ch == QLatin1Char('-') && i + 1 < script.size() &&
            script[i + 1] == QLatin1Char('-')) {
            while (i < script.size() && script[i] != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (ch == QLatin1Char('\''))
            inString = !inString;
        if (!inString && ch == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += ch;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

QStringList schemaTables(const QString& database) {
    initSchemaResources();
    QStringList tables;
    for (const QString& statement : splitStatements(readScript(database)))
        if (const auto m = createTable().match(statement); m.hasMatch())
            // A table the script creates twice gains the second statement's columns.
            if (!tables.contains(m.captured(1), Qt::CaseInsensitive))
                tables << m.captured(1);
    return tables;
}

int currentSchemaVersion() {
    return upgradeSteps().empty() ? 0 : upgradeSteps().back().number;
}

void upgradeSchema(db::Connection& c) {
    initSchemaResources();
    // Most openings find the folder as this program left it: no write lock is taken then.
    if (upToDate(c))
        return;
    // A scratch schema receives each table once more, to read the columns it should have.
    c.execute(QStringLiteral("ATTACH DATABASE ':memory:' AS %1").arg(kScratch));
    try {
        auto tx = c.transaction();
        c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS main.schema_version "
                                 "(step INTEGER PRIMARY KEY, applied TEXT)"));
        for (const QString& database : db::databaseNames())
            reconcile(c, database);
        const int done =
            c.scalar(QStringLiteral("SELECT COALESCE(MAX(step), 0) FROM main.schema_version"))
                .toInt();
        for (const UpgradeStep& step : upgradeSteps()) {
            if (step.number <= done)
                continue;
            step.apply(c);
            c.execute(QStringLiteral("INSERT INTO main.schema_version (step, applied) VALUES "
                                     "(?, GetDate())"),
                      {step.number});
        }
        for (const QString& database : db::databaseNames())
            c.execute(QStringLiteral("PRAGMA %1.user_version = %2")
                          .arg(db::SqliteBackend::schemaName(database))
                          .arg(fingerprint(readScript(database))));
        tx.commit();
    } catch (...) {
        c.execute(QStringLiteral("DETACH DATABASE %1").arg(kScratch));
        throw;
    }
    c.execute(QStringLiteral("DETACH DATABASE %1").arg(kScratch));
}

} // namespace server
