#pragma once

#include "db/connection.h"

#include <QString>
#include <QStringList>

namespace testkit {

// Makes the database refuse a write with `message`, on either engine: `event` is "INSERT",
// "UPDATE", "UPDATE OF column" or "DELETE" on `table` (Database..table); `when`, if given, is a
// condition over NEW (or OLD) that limits the refusal to some rows.
void refuseWrites(db::Connection& c, const QString& name, const QString& table,
                  const QString& event, const QString& message, const QString& when = {});

// Runs `statement` after each insert into `table` (Database..table), on either engine, where
// `when` (a condition over NEW), if given, holds. The statement reads the inserted row as NEW
// and names tables of the same database without their database.
void afterInsert(db::Connection& c, const QString& name, const QString& table,
                 const QString& statement, const QString& when = {});

// Removes what refuseWrites or afterInsert staged as `name` on `table`.
void unstage(db::Connection& c, const QString& name, const QString& table);

// A mark that moves whenever anything was written through the connection (SQLite counts the
// connection's changes; on the server the content of every table is compared).
QString writeMark(db::Connection& c);

// The tables of one of the six databases, by name.
QStringList tableNames(db::Connection& c, const QString& database);

} // namespace testkit
