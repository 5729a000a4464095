/*
 * Turns the program's portable SQL and catalogue requests into SQLite statements over one
 * connection that carries each database as a schema, Billing being main. translate rewrites
 * database qualifiers and GetDate() through rewriteSql; the catalogue builders resolve each
 * database with schemaName and pass spliced names through the scanner's guards; errorKind maps
 * SQLite's result codes to the program's failure kinds.
 */
#include "db/sqlite_backend.h"

#include "db/db_error.h"
#include "db/sql_scanner.h"


namespace db {

const QStringList& databaseNames() {
    // matchQualifier and schemaName both compare against this list without case.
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


QString SqliteBackend::translate(const QString& sql) const {
    return rewriteSql(sql, [this](const QString& text, int at, QString& out) {
        // Both constructs begin a word, so positions inside a word are passed over at once.
        if (!atWordStart(text, at))
            return 0;
        QString database;
        if (const int n = matchQualifier(text, at, database)) {
            // For "Billing..Claims" this writes "main." and skips the 9 characters before Claims.
            out += schemaName(database) + QLatin1Char('.');
            return n;
        }
        if (const int n = matchGetDate(text, at)) {
            out += nowSql();
            return n;
        }
        return 0;
    });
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
    // Local time as 'YYYY-MM-DD HH:MM:SS' text, the shape the dates are compared in as text.
    return QStringLiteral("datetime('now','localtime')");
}

QString SqliteBackend::columnsSql(const QString& database, const QString& table) const {
    // Identifiers cannot be bound; both come from code, never from typed text.
    return QStringLiteral("SELECT name FROM pragma_table_info('%1', '%2')")
        .arg(identifier(table), schemaName(database));
}

QString SqliteBackend::tableExistsSql(const QString& database, const QString& table) const {
    // lower() on both sides finds the table whatever case it is stored or asked in.
    return QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND "
                          "lower(name) = lower('%2')")
        .arg(schemaName(database), identifier(table));
}

QString SqliteBackend::tablesSql(const QString& database) const {
    return QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT "
                          "LIKE 'sqlite_%' ORDER BY name")
        .arg(schemaName(database));
}

QString SqliteBackend::textColumnsSql(const QString& database) const {
    // Any column may hold text here; the shift itself looks at each value's type.
    return QStringLiteral("SELECT m.name AS tbl, p.name AS col FROM %1.sqlite_master m, "
                          "pragma_table_info(m.name, '%1') p WHERE m.type = 'table' AND m.name "
                          "NOT LIKE 'sqlite_%' ORDER BY 1, p.cid")
        .arg(schemaName(database));
}

QString SqliteBackend::shiftDatesSql(const QString& database, const QString& table,
                                     const QString& column) const {
    // The bound value is the day count: for '2024-03-01 08:00' and -1, date('2024-03-01', '-1
    // days') gives '2024-02-29' and substr from 11 restores ' 08:00'. Values not shaped like a
    // date are left alone.
    return QStringLiteral("UPDATE %1.%2 SET %3 = date(substr(%3, 1, 10), ? || ' days') || "
                          "substr(%3, 11) WHERE typeof(%3) = 'text' AND %3 GLOB "
                          "'[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]*'")
        .arg(schemaName(database), quotedName(table), quotedName(column));
}

QString SqliteBackend::addColumnSql(const QString& database, const QString& table,
                                    const QString& column, const QString& type) const {
    // The column is added as nullable, so existing rows need no value for it.
    return QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4 NULL")
        .arg(schemaName(database), identifier(table), identifier(column), columnType(type));
}

QString SqliteBackend::createTableSql(const QString& database, const QString& table,
                                     const QString& body) const {
    return QStringLiteral("CREATE TABLE %1.%2 %3").arg(schemaName(database), identifier(table), body);
}

QString SqliteBackend::jsonRowsSql(const QList<JsonColumn>& columns) const {
    // JSON keeps a number's type: nothing to cast.
    QStringList values;
    // json_each walks the bound array and each element is itself an array: columns a and b give
    // "json_extract(value, '$[0]') AS a, json_extract(value, '$[1]') AS b".
    for (int i = 0; i < columns.size(); ++i)
        values << QStringLiteral("json_extract(value, '$[%1]') AS %2").arg(i).arg(columns[i].name);
    return QStringLiteral("(SELECT %1 FROM json_each(?))").arg(values.join(QStringLiteral(", ")));
}

DbError::Kind SqliteBackend::errorKind(const QString& nativeCode) const {
    bool ok = false;
    // The native code is SQLite's extended code as decimal text; anything not a number is General.
    const int code = nativeCode.toInt(&ok);
    if (!ok)
        return DbError::Kind::General;
    // Checked first: both codes have SQLITE_CONSTRAINT (19) in their low byte, which the switch
    // below would map to General.
    if (code == 1555 || code == 2067) // SQLITE_CONSTRAINT_PRIMARYKEY, _UNIQUE
        return DbError::Kind::Duplicate;
    // For instance 517 & 0xff is 5, so it is Busy.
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
    case 13: // SQLITE_FULL
        return DbError::Kind::Full;
    default:
        return DbError::Kind::General;
    }
}

} // namespace db
