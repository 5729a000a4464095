#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace workspace {

// True when the doctor's PHIC accreditation ends within the next 1 to 30 days (server date,
// whole calendar days); the end date then goes into `strPhicExpireDate` as "MM/dd/yyyy", or
// with `generalDate` as the stored value's general date text (its time when it has one).
bool IsPhicExpiredAlert(db::Connection& connection, const QString& doctorCode,
                        QString& strPhicExpireDate, bool generalDate = false);
// True when the doctor's PHIC accreditation ended today or earlier.
bool IsPhicExpired(db::Connection& connection, const QString& doctorCode);

} // namespace workspace
