#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace workspace {

// "IPD" for an admission, "OPD" for a visit (a number that is not numeric).
QString controlNumberPrefix(const QString& idNum);
// The prefix, year and month of `today`, and the counter in six digits at least.
QString controlNumber(const QString& prefix, const QDate& today, qint64 counter);
// Draws the next control number of the bill's kind and gives it to the admission or visit,
// in one transaction: two workstations never get one number, and a missing counter row is
// created at 1. `today` is the workstation's date.
QString assignControlNumber(db::Connection& c, const QString& idNum, const QDate& today);

} // namespace workspace
