#pragma once

#include "base/numbers.h"
#include "db/row_lock.h"

#include <QString>
#include <QVariant>

namespace server {

// An admission's posted lines live on the in-patient ledger, a visit's on the out-patient
// one; a numeric number is an admission.
inline QString ledgerTable(const QVariant& idNum) {
    return base::isNumeric(idNum.toString()) ? QStringLiteral("Billing..tbBillDailyBill")
                                             : QStringLiteral("Billing..tbBillOPDailyOut");
}

// The same test in SQL over a number without its blanks: an admission's number is all digits
// (the program's numbers are digits, a visit's with a letter after them).
inline QString isAdmissionNumberSql(const QString& number) {
    return QStringLiteral("(%1 <> '' AND %1 NOT GLOB '*[^0-9]*')").arg(number);
}

// The same statement over the ledger that holds this bill's lines.
inline QString onLedger(QString sql, const QVariant& idNum) {
    return sql.replace(QStringLiteral("Billing..tbBillDailyBill"), ledgerTable(idNum));
}

// The record of an admission or of a visit.
inline QString accountTable(const QVariant& idNum) {
    return db::billTable(idNum);
}

} // namespace server
