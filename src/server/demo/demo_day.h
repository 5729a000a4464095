#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

namespace db {
class Connection;
}

namespace server::demo {

// The demo is written as on kWrittenOn and then moved, every date of it by the same number of
// days, to the day its folder is made: admissions stay some days old and "today's" lines fall
// on that day.
inline const QDate kWrittenOn{2026, 12, 12};

// The day a folder is made: the database's clock, unless a day was set.
QDate demoDay(db::Connection& c);
// Makes the next folders as on `day` (none: the clock again).
void setDemoDay(std::optional<QDate> day);
// The clock's time of day on kWrittenOn, for lines written relative to the moment of making.
QDateTime writtenNow(db::Connection& c);
// Moves every date held in the folder by `days`, keeping each value's time and format.
void moveDates(db::Connection& c, int days);

} // namespace server::demo
