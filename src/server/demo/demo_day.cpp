#include "server/demo/demo_day.h"

#include "db/connection.h"
#include "db/sqlite_backend.h"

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
    if (days == 0)
        return;
    const QString shift = QStringLiteral("%1%2 days").arg(days > 0 ? "+" : "").arg(days);
    for (const QString& database : db::databaseNames()) {
        const QString schema = db::SqliteBackend::schemaName(database);
        const db::Recordset tables =
            c.query(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND "
                                   "name NOT LIKE 'sqlite_%'")
                        .arg(schema));
        for (db::Recordset t = tables; !t.eof(); t.next()) {
            const QString table = t.text("name");
            const db::Recordset columns = c.query(
                QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema});
            for (db::Recordset col = columns; !col.eof(); col.next())
                c.execute(QStringLiteral("UPDATE %1.\"%2\" SET \"%3\" = date(substr(\"%3\", 1, "
                                         "10), ?) || substr(\"%3\", 11) WHERE typeof(\"%3\") = "
                                         "'text' AND \"%3\" GLOB "
                                         "'[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]*'")
                              .arg(schema, table, col.text("name")),
                          {shift});
        }
    }
}

} // namespace server::demo
