#include "base/dates.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

void registerOutPatientDischarge(db::ProcedureRegistry& registry) {
    // (employee code) discharges every visit not yet discharged, now and by that clerk; all or
    // nothing.
    registry.add(QStringLiteral("Billing..sp_BILLING_DischargeAllOutPatients"),
                 [](db::Connection& c, const QVariantList& a) {
                     auto tx = c.transaction();
                     c.execute("UPDATE Patient_Data..tbOutPatient SET DcrDate = ?, "
                               "DischargedBy = ? WHERE DcrDate IS NULL",
                               {base::sqlDateTime(c.serverNow()), a.value(0)});
                     tx.commit();
                     return db::Recordset();
                 });
}

} // namespace server
