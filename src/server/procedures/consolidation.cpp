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
    // (admission IDNum, HospNum, employee code) removes the admission's consolidations and the
    // lines they posted, all or nothing.
    registry.add(QStringLiteral("Billing..sp_BILLING_UnConsolidate"),
                 [](db::Connection& c, const QVariantList& a) {
                     auto tx = c.transaction();
                     c.execute("DELETE FROM Billing..tbBillDailyBill WHERE IDNum = ? AND RefNum IN "
                               "(SELECT RefNum FROM Billing..tbBillConsolidation "
                               "WHERE IDNum = ? AND HospNum = ?)",
                               {a.value(0), a.value(0), a.value(1)});
                     c.execute("DELETE FROM Billing..tbBillConsolidation "
                               "WHERE IDNum = ? AND HospNum = ?",
                               {a.value(0), a.value(1)});
                     tx.commit();
                     return db::Recordset();
                 });
}

} // namespace server
