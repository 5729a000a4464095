#pragma once

#include <QString>
#include <QVariant>

namespace db {

class Connection;

// Takes the write lock on the rows of `table` whose `column` is `value`, inside the caller's
// transaction, before it reads what it decides on: a second workstation saving against the
// same rows waits here until the first is committed, then reads what that one left. Returns
// the number of rows locked.
int lockRows(Connection& c, const QString& table, const QString& column, const QVariant& value);

// The record of an admission (a numeric number) or of a visit.
QString billTable(const QVariant& idNum);

// Locks the bill's own record: what every save that checks a ceiling of the bill (what is
// left to refund, a redemption still standing, the bill still open) takes first.
int lockBill(Connection& c, const QString& idNum);

} // namespace db
