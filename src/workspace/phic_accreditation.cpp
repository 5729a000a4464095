#include "workspace/phic_accreditation.h"

#include "base/dates.h"
#include "db/connection.h"

namespace workspace {

namespace {

// Stored codes carry no trailing blanks; typed ones may.
QString storedCode(const QString& code) {
    QString trimmed = code;
    while (!trimmed.isEmpty() && trimmed.back() == QLatin1Char(' '))
        trimmed.chop(1);
    return trimmed;
}

// The start of the day `days` after the server's date, in the stored form: comparing the
// stored text against it counts whole calendar days whatever the time of day.
QString dayStart(db::Connection& connection, int days) {
    return base::sqlDate(connection.serverNow().date().addDays(days));
}

} // namespace

bool IsPhicExpiredAlert(db::Connection& connection, const QString& doctorCode,
                        QString& strPhicExpireDate, bool generalDate) {
    const db::Recordset rs = connection.query(
        QStringLiteral("SELECT PHICExpireDate FROM Build_File..tbCoDoctor "
                       "WHERE DoctorID = ? AND PHICExpireDate >= ? AND PHICExpireDate < ?"),
        {storedCode(doctorCode), dayStart(connection, 1), dayStart(connection, 31)});
    if (rs.eof())
        return false;
    const auto expiry = base::parseDateTime(rs.text(QStringLiteral("PHICExpireDate")));
    if (!expiry)
        strPhicExpireDate = rs.text(QStringLiteral("PHICExpireDate"));
    else if (generalDate)
        strPhicExpireDate = base::formatDateTime(*expiry, QStringLiteral("General Date"));
    else
        strPhicExpireDate = base::usDate(expiry->date());
    return true;
}

bool IsPhicExpired(db::Connection& connection, const QString& doctorCode) {
    return !connection
                .query(QStringLiteral("SELECT PHICExpireDate FROM Build_File..tbCoDoctor "
                                      "WHERE DoctorID = ? AND PHICExpireDate < ?"),
                       {storedCode(doctorCode), dayStart(connection, 1)})
                .eof();
}

} // namespace workspace
