#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

void registerConsolidation(db::ProcedureRegistry& registry) {
    // (visit IDNum) returns a row for each admission the visit was consolidated into.
    registry.add(QStringLiteral("Billing..sp_BILLING_CheckConsolidations"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT IDNum, OPDIDNum, HospNum "
                                    "FROM Billing..tbBillConsolidation WHERE OPDIDNum = ?",
                                    {a.value(0)});
                 });
    // (admission IDNum) returns a row for each visit consolidated into the admission.
    registry.add(QStringLiteral("Billing..sp_Billing_CheckIfConsolidated"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT IDNum, OPDIDNum, HospNum "
                                    "FROM Billing..tbBillConsolidation WHERE IDNum = ?",
                                    {a.value(0)});
                 });
}

} // namespace server
