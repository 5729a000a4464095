#include "db/counter.h"

#include "db/connection.h"
#include "db/retry.h"

namespace db {

qint64 drawCounter(Connection& c, const QString& table, const QString& column) {
    return retrySave(c, [&] {
        auto tx = c.transaction();
        // A counter without its row has nothing to lock: two first draws would each insert a
        // row. On the server the table's lock makes the second wait for the first's row, then
        // raise it; on a data folder the write transaction holds the whole file already.
        if (c.onServer() && c.query(QStringLiteral("SELECT 1 FROM %1").arg(table)).eof())
            c.execute(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table));
        // The increment is written before the value is read: the write takes the row's lock,
        // so a second workstation's draw waits for this one's commit and reads past it.
        if (c.execute(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1").arg(table, column)) ==
            0)
            c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(table, column));
        const qint64 value =
            c.scalar(QStringLiteral("SELECT %2 FROM %1").arg(table, column)).toLongLong();
        tx.commit();
        return value;
    });
}

} // namespace db
