#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

// Adds one to a one-row counter, creating the row at 1 when the table is empty. Runs inside
// the caller's transaction when there is one, so a rolled-back save returns the number.
db::Recordset drawNext(db::Connection& c, const QString& table, const QString& column) {
    auto tx = c.transaction();
    const int changed =
        c.execute(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1").arg(table, column));
    if (changed == 0)
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(table, column));
    db::Recordset rs = c.query(QStringLiteral("SELECT %2 FROM %1").arg(table, column));
    tx.commit();
    return rs;
}

} // namespace

void registerNumberSeries(db::ProcedureRegistry& registry) {
    // Advances the discount control-number counter; returns the new value as ControlNum.
    registry.add(QStringLiteral("Billing..sp_BILLING_GetNewControlNum"),
                 [](db::Connection& c, const QVariantList&) {
                     return drawNext(c, QStringLiteral("Billing..tbParsLastNumber"),
                                     QStringLiteral("ControlNum"));
                 });
    // Advances the reference-number counter; without a counter row it changes nothing.
    registry.add(QStringLiteral("Billing..sp_PARS_GetNewRefNum"),
                 [](db::Connection& c, const QVariantList&) {
                     c.execute(QStringLiteral(
                         "UPDATE Billing..tbPARSLastRefNum SET Refnum = COALESCE(Refnum, 0) + 1"));
                     return db::Recordset();
                 });
}

} // namespace server
