/*
 * Stages row triggers so that tests can make either engine refuse writes or follow them up.
 * refuseWrites and afterInsert each build one SQLite trigger program and one plpgsql function
 * body, and stage installs them under a single name. unstage drops what stage created. Tables are
 * given as Database..table and split into a schema and an object name. writeMark gives a value
 * that moves with writes: SQLite's change count, or on the server a hash over every table's
 * content.
 */
#include "staging.h"

#include "db/backend.h"
#include "db/postgres_backend.h"
#include "db/recordset.h"
#include "db/sqlite_backend.h"

#include <QCryptographicHash>

namespace testkit {

namespace {

// Doubles each single quote and wraps the text in quotes, so it's becomes 'it''s' as an SQL
// literal.
QString quoted(QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Medicare..tbMedicareCharges gives Medicare here, and objectOf gives tbMedicareCharges,
// everything after the first "..".
QString databaseOf(const QString& table) {
    return table.section(QStringLiteral(".."), 0, 0);
}

QString objectOf(const QString& table) {
    return table.section(QStringLiteral(".."), 1);
}

// A row trigger on either engine: `sqliteBody` runs as SQLite's trigger program, `serverBody`
// as the server's function body, tables named without their database in both.
void stage(db::Connection& c, const QString& name, const QString& table, const QString& timing,
           const QString& when, const QString& sqliteBody, const QString& serverBody) {
    // SQLite takes the condition and the body inline in one statement. The server needs a function
    // first and then a trigger that calls it.
    if (!c.onServer()) {
        c.execute(QStringLiteral("CREATE TRIGGER %1.%2 %3 ON %4 %5 BEGIN %6; END")
                      .arg(db::SqliteBackend::schemaName(databaseOf(table)), name, timing,
                           objectOf(table),
                           when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when,
                           sqliteBody));
        return;
    }
    const QString schema = db::PostgresBackend::schemaName(databaseOf(table));
    // The whole body is passed as one quoted literal, so quotes inside it are doubled. search_path
    // lets the body name tables without their database.
    c.execute(QStringLiteral("CREATE OR REPLACE FUNCTION %1.%2() RETURNS trigger LANGUAGE plpgsql "
                             "SET search_path = %1 AS %3")
                  .arg(schema, name, quoted(QStringLiteral("BEGIN %1; END").arg(serverBody))));
    c.execute(QStringLiteral("CREATE TRIGGER %2 %3 ON %1.%4 FOR EACH ROW %5 "
                             "EXECUTE FUNCTION %1.%2()")
                  .arg(schema, name, timing, objectOf(table),
                       when.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(when)));
}

} // namespace

void refuseWrites(db::Connection& c, const QString& name, const QString& table,
                  const QString& event, const QString& message, const QString& when) {
    stage(c, name, table, QStringLiteral("BEFORE ") + event, when,
          QStringLiteral("SELECT RAISE(ABORT, %1)").arg(quoted(message)),
          QStringLiteral("RAISE EXCEPTION %1").arg(quoted(message)));
}

void afterInsert(db::Connection& c, const QString& name, const QString& table,
                 const QString& statement, const QString& when) {
    // A plpgsql trigger function must return a value. An AFTER row trigger's result is ignored, so
    // NULL serves.
    stage(c, name, table, QStringLiteral("AFTER INSERT"), when, statement,
          statement + QStringLiteral("; RETURN NULL"));
}

// On the server the trigger is dropped before its function, since the function cannot go while a
// trigger still uses it.
void unstage(db::Connection& c, const QString& name, const QString& table) {
    if (!c.onServer()) {
        c.execute(QStringLiteral("DROP TRIGGER %1.%2")
                      .arg(db::SqliteBackend::schemaName(databaseOf(table)), name));
        return;
    }
    const QString schema = db::PostgresBackend::schemaName(databaseOf(table));
    c.execute(QStringLiteral("DROP TRIGGER %2 ON %1.%3").arg(schema, name, objectOf(table)));
    c.execute(QStringLiteral("DROP FUNCTION %1.%2()").arg(schema, name));
}

QString writeMark(db::Connection& c) {
    // total_changes counts the rows this connection changed since it opened, so the mark moves
    // only with this connection's writes.
    if (!c.onServer())
        return c.scalar(QStringLiteral("SELECT total_changes()")).toString();
    // Each table's rows are taken as text, sorted, joined with '|' and md5'd, and every table's
    // digest feeds one SHA-1 in database and table order. An empty table still adds a fixed
    // digest.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& database : db::databaseNames())
        for (const QString& table : tableNames(c, database))
            hash.addData(c.scalar(QStringLiteral("SELECT md5(COALESCE(string_agg(t::text, '|' "
                                                 "ORDER BY t::text), '')) FROM %1.%2 t")
                                      .arg(db::PostgresBackend::schemaName(database), table))
                             .toString()
                             .toLatin1());
    return QString::fromLatin1(hash.result().toHex());
}

QStringList tableNames(db::Connection& c, const QString& database) {
    QStringList names;
    // The backend's own catalogue query lists the tables, and its name column is read for each
    // row.
    for (db::Recordset rs = c.query(c.backend().tablesSql(database)); !rs.eof(); rs.next())
        names << rs.text("name");
    return names;
}

} // namespace testkit
