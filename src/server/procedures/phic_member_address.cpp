#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

void registerPhicMemberAddress(db::ProcedureRegistry& registry) {
    // (IDNum) MemAddress: the PHIC member's address on the bill's claim-form record; no row
    // without a record.
    registry.add(QStringLiteral("Billing..sp_Billing_GetPHICMemAddress"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query(QStringLiteral("SELECT MemAddress FROM Medicare..tbMedForm1 "
                                                   "WHERE IDNum = ?"),
                                    {a.value(0)});
                 });
}

} // namespace server
