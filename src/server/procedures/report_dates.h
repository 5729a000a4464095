#pragma once

#include <QString>
#include <QVariant>

namespace server {

// A report "as of" a day counts what was posted up to the end of that day, in whatever form the
// day reached it ("MM/dd/yyyy" as typed, "yyyy-MM-dd" as bound): "yyyy-MM-dd 23:59:59", or ""
// when it is no date.
QString reportDayEnd(const QVariant& day);

// The day itself as stored ("yyyy-MM-dd"), or "" when it is no date.
QString reportDay(const QVariant& day);

} // namespace server
