#pragma once

#include <QString>
#include <QtGlobal>

namespace db {

class Connection;

// Adds one to `column` of the one-row counter `table` and returns the new value; an empty
// table gets its row at 1. Joins the caller's transaction (or runs in one of its own), so two
// workstations never draw the same number and a rolled-back caller gives its number back.
qint64 drawCounter(Connection& c, const QString& table, const QString& column);

} // namespace db
