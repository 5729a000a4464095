/*
 * Draws numbered series from the database: the argument-free forms use the session's connection,
 * the others run on the connection given. Control and reference numbers call a stored procedure
 * and read the counter row inside a transaction wrapped in retrySave; charge-slip numbers come
 * from drawCounter and are then formatted.
 */
#include "app/number_series.h"

#include "app/program_state.h"
#include "app/session.h"
#include "base/convert.h"
#include "db/connection.h"
#include "db/counter.h"
#include "db/retry.h"

namespace app {

qint32 GetNewControlNum() {
    return GetNewControlNum(session());
}

QString GetChargeSlipNumber(bool isPackage) {
    return GetChargeSlipNumber(session(), isPackage);
}

QString GetNewRefNum() {
    return GetNewRefNum(session());
}

qint32 GetNewControlNum(db::Connection& c) {
    return db::retrySave(c, [&] {
        auto tx = c.transaction();
        c.call("Billing..sp_BILLING_GetNewControlNum");
        const qint32 number =
            base::toInt(c.scalar("SELECT ControlNum FROM Billing..tbParsLastNumber LIMIT 1"));
        tx.commit();
        return number;
    });
}

QString GetChargeSlipNumber(db::Connection& c, bool isPackage) {
    const qint64 number = db::drawCounter(c, QStringLiteral("Billing..tbBillChargeSlip"),
                                          QStringLiteral("LastChargeSlipNumber"));
    return formatChargeSlipNumber(number, gClientCode, isPackage, gActivateBIRPrintSequence);
}

QString GetNewRefNum(db::Connection& c) {
    return db::retrySave(c, [&] {
        auto tx = c.transaction();
        c.call("BILLING..sp_PARS_GetNewRefNum");
        const db::Recordset row = c.query(
            "SELECT COALESCE(Refnum, 0) AS RefNum FROM BILLING..tbPARSLastRefNum LIMIT 1");
        tx.commit();
        return row.eof() ? QString() : row.text("RefNum");
    });
}

QString formatChargeSlipNumber(qint64 number, const QString& clientCode, bool isPackage,
                               qint16 birPrintSequence) {
    // For example, number 42: client XAN gives B42 or PK42, BIR sequence 1 gives 000000000000042,
    // otherwise C000042BI.
    const QString digits = QString::number(number);
    if (clientCode == QLatin1String("XAN") || clientCode == QLatin1String("TIRANO"))
        return (isPackage ? QStringLiteral("PK") : QStringLiteral("B")) + digits;
    // Only the value 1 turns on the 15-digit form; any other value falls through to the C...BI
    // form.
    if (birPrintSequence == 1)
        return digits.rightJustified(15, QLatin1Char('0'));
    return QStringLiteral("C") + digits.rightJustified(6, QLatin1Char('0')) + QStringLiteral("BI");
}

} // namespace app
