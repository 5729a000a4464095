/*
 * Splits the rows into batches so that each multi-row INSERT binds about 30000 values at most,
 * executes each batch in turn and adds up the counts the connection returns.
 */
#include "db/row_insert.h"

#include "db/connection.h"

#include <algorithm>

namespace db {

int insertRows(Connection& c, const QString& insert, const QString& row,
               const QVector<QVariantList>& rows) {
    // Well within what either engine binds to one statement.
    constexpr qsizetype kMostValues = 30000;
    // A row "(?, ?, ?)" has 3 placeholders, giving 10000 rows a statement; a row with no "?"
    // counts as one.
    const qsizetype rowsAtOnce =
        std::max<qsizetype>(1, kMostValues / std::max<qsizetype>(1, row.count(QLatin1Char('?'))));
    int inserted = 0;
    for (qsizetype first = 0; first < rows.size(); first += rowsAtOnce) {
        const qsizetype count = std::min(rowsAtOnce, rows.size() - first);
        QVariantList values;
        for (qsizetype i = first; i < first + count; ++i)
            values += rows[i];
        inserted += c.execute(insert + QStringLiteral(" VALUES ") +
                                  QStringList(count, row).join(QStringLiteral(", ")),
                              values);
    }
    return inserted;
}

} // namespace db
