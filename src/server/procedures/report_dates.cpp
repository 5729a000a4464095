/*
 * Turns a report's day argument, whether a QDate, a QDateTime or text, into the stored
 * "yyyy-MM-dd" form, and extends that day to its last second for period ends.
 */
#include "server/procedures/report_dates.h"

#include "base/convert.h"
#include "base/dates.h"

namespace server {

QString reportDay(const QVariant& day) {
    if (day.metaType().id() == QMetaType::QDate)
        return base::sqlDate(day.toDate());
    if (day.metaType().id() == QMetaType::QDateTime)
        return base::sqlDate(day.toDateTime().date());
    // Any other value is read as text; text that does not parse gives the empty string.
    const auto when = base::parseDateTime(base::toText(day));
    return when ? base::sqlDate(when->date()) : QString();
}

QString reportDayEnd(const QVariant& day) {
    const QString date = reportDay(day);
    return date.isEmpty() ? QString() : date + QStringLiteral(" 23:59:59");
}

} // namespace server
