#include "db/connection.h"
#include "db/counter.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

// The counter's new value as a one-row result named after its column.
db::Recordset drawNext(db::Connection& c, const QString& table, const QString& column) {
    return db::Recordset({column}, {{db::drawCounter(c, table, column)}});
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
