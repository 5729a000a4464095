/*
 * Keeps one optional demo day, shared by every caller, that replaces the database clock's date
 * when set. It also shifts dates by running the backend's shift statement, with the day count, on
 * each table and column that the backend's column query returns in each database.
 */
#include "server/demo/demo_day.h"

#include "db/connection.h"

namespace server::demo {

namespace {

std::optional<QDate>& setDay() {
    static std::optional<QDate> day;
    return day;
}

} // namespace

QDate demoDay(db::Connection& c) {
    return setDay() ? *setDay() : c.serverNow().date();
}

void setDemoDay(std::optional<QDate> day) {
    setDay() = day;
}

QDateTime writtenNow(db::Connection& c) {
    return QDateTime(kWrittenOn, c.serverNow().time());
}

void moveDates(db::Connection& c, int days) {
    // A zero shift returns before any catalogue query runs, so nothing is touched.
    if (days == 0)
        return;
    for (const QString& database : db::databaseNames())
        for (db::Recordset col = c.query(c.backend().textColumnsSql(database)); !col.eof();
             col.next())
            c.execute(c.backend().shiftDatesSql(database, col.text("tbl"), col.text("col")),
                      {days});
}

} // namespace server::demo
