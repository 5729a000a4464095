#include "db/sqlite_backend.h"

#include "db/db_error.h"

#include <QRegularExpression>
#include <algorithm>

namespace db {

const QStringList& databaseNames() {
    static const QStringList names{QStringLiteral("Billing"),    QStringLiteral("Patient_Data"),
                                   QStringLiteral("Build_File"), QStringLiteral("Medicare"),
                                   QStringLiteral("Station"),    QStringLiteral("Prepaid")};
    return names;
}

QString SqliteBackend::schemaName(const QString& database) {
    for (const QString& name : databaseNames()) {
        if (name.compare(database, Qt::CaseInsensitive) == 0)
            return name == QLatin1String("Billing") ? QStringLiteral("main") : name;
    }
    throw DbError(QStringLiteral("Unknown database '%1'.").arg(database));
}

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

void skipBlanks(const QString& s, int& i) {
    while (i < s.size() && s[i].isSpace())
        ++i;
}

// At a word start: "Name..", "Name.dbo." or "Name . dbo ." naming one of the six databases.
// Returns the length consumed and sets the schema, or returns 0.
int matchQualifier(const QString& sql, int start, QString& schema) {
    int i = start;
    while (i < sql.size() && isWordChar(sql[i]))
        ++i;
    const QString word = sql.mid(start, i - start);
    if (!databaseNames().contains(word, Qt::CaseInsensitive))
        return 0;
    skipBlanks(sql, i);
    if (i >= sql.size() || sql[i] != QLatin1Char('.'))
        return 0;
    ++i;
    skipBlanks(sql, i);
    if (sql.mid(i, 3).compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0 &&
        (i + 3 >= sql.size() || !isWordChar(sql[i + 3]))) {
        i += 3;
        skipBlanks(sql, i);
    }
    if (i >= sql.size() || sql[i] != QLatin1Char('.'))
        return 0;
    ++i;
    skipBlanks(sql, i);
    schema = SqliteBackend::schemaName(word);
    return i - start;
}

// Catalogue statements splice table names, which cannot be bound: refuse anything but a
// plain identifier.
const QString& identifier(const QString& name) {
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isWordChar))
        throw DbError(QStringLiteral("Invalid object name '%1'.").arg(name));
    return name;
}

const QString& columnType(const QString& type) {
    static const QRegularExpression plainType(QStringLiteral("^\\w+(\\(\\d+(,\\s*\\d+)?\\))?$"));
    if (!plainType.match(type).hasMatch())
        throw DbError(QStringLiteral("Invalid column type '%1'.").arg(type));
    return type;
}

} // namespace

QString SqliteBackend::translate(const QString& sql) const {
    static const QString getDate = QStringLiteral("getdate()");
    QString out;
    out.reserve(sql.size() + 16);
    int i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) { // string literal, '' escapes
            int j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == QLatin1Char('\'')) {
                    if (j + 1 < sql.size() && sql[j + 1] == QLatin1Char('\''))
                        j += 2;
                    else
                        break;
                } else {
                    ++j;
                }
            }
            out += sql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (isWordChar(c) && (i == 0 || !isWordChar(sql[i - 1]))) {
            QString schema;
            if (const int n = matchQualifier(sql, i, schema)) {
                out += schema + QLatin1Char('.');
                i += n;
                continue;
            }
            if (sql.mid(i, getDate.size()).compare(getDate, Qt::CaseInsensitive) == 0) {
                out += nowSql();
                i += getDate.size();
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

QString SqliteBackend::savepointSql(const QString& name) const {
    return QStringLiteral("SAVEPOINT ") + name;
}

QString SqliteBackend::releaseSql(const QString& name) const {
    return QStringLiteral("RELEASE SAVEPOINT ") + name;
}

QString SqliteBackend::rollbackToSql(const QString& name) const {
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
}

QString SqliteBackend::nowSql() const {
    return QStringLiteral("datetime('now','localtime')");
}

QString SqliteBackend::columnsSql(const QString& database, const QString& table) const {
    // Identifiers cannot be bound; both come from code, never from typed text.
    return QStringLiteral("SELECT name FROM pragma_table_info('%1', '%2')")
        .arg(identifier(table), schemaName(database));
}

QString SqliteBackend::tableExistsSql(const QString& database, const QString& table) const {
    return QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND "
                          "lower(name) = lower('%2')")
        .arg(schemaName(database), identifier(table));
}

QString SqliteBackend::addColumnSql(const QString& database, const QString& table,
                                    const QString& column, const QString& type) const {
    return QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4 NULL")
        .arg(schemaName(database), identifier(table), identifier(column), columnType(type));
}

DbError::Kind SqliteBackend::errorKind(const QString& nativeCode) const {
    bool ok = false;
    const int code = nativeCode.toInt(&ok);
    if (!ok)
        return DbError::Kind::General;
    switch (code & 0xff) { // extended codes keep the primary one in the low byte
    case 5:                // SQLITE_BUSY
    case 6:                // SQLITE_LOCKED
        return DbError::Kind::Busy;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return DbError::Kind::Damaged;
    case 8: // SQLITE_READONLY
        return DbError::Kind::ReadOnly;
    case 14: // SQLITE_CANTOPEN
        return DbError::Kind::Missing;
    default:
        return DbError::Kind::General;
    }
}

} // namespace db
