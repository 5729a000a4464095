#include "db/row_lock.h"

#include "base/numbers.h"
#include "db/connection.h"
#include "db/db_error.h"

namespace db {

int lockRows(Connection& c, const QString& table, const QString& column, const QVariant& value) {
    if (!c.inTransaction())
        throw DbError(QStringLiteral("A row lock outside a transaction holds nothing."));
    // Setting a column to itself changes nothing but takes the row's write lock on every
    // engine; a read-only lock would let two workstations read the same figure.
    return c.execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = ?").arg(table, column),
                     {value});
}

QString billTable(const QVariant& idNum) {
    return base::isNumeric(idNum.toString()) ? QStringLiteral("Patient_Data..tbPatient")
                                             : QStringLiteral("Patient_Data..tbOutPatient");
}

int lockBill(Connection& c, const QString& idNum) {
    return lockRows(c, billTable(idNum), QStringLiteral("IDNum"), idNum.trimmed());
}

} // namespace db
