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

// The same statement over the ledger that holds this bill's lines.
inline QString onLedger(QString sql, const QVariant& idNum) {
    return sql.replace(QStringLiteral("Billing..tbBillDailyBill"), ledgerTable(idNum));
}

// The record of an admission or of a visit.
inline QString accountTable(const QVariant& idNum) {
    return db::billTable(idNum);
}

} // namespace server
