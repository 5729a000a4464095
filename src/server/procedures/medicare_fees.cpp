#include "base/numbers.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

void registerMedicareFees(db::ProcedureRegistry& registry) {
    // (IDNum, doctor code) row Amount: the doctor's professional fee posted on the admission's
    // or visit's bill; no row when the doctor has none.
    registry.add(
        QStringLiteral("Medicare..Medic_GetPF"), [](db::Connection& c, const QVariantList& a) {
            const QString ledger = base::isNumeric(a.value(0).toString())
                                       ? QStringLiteral("Billing..tbBillDailyBill")
                                       : QStringLiteral("Billing..tbBillOPDailyOut");
            return c.query(QStringLiteral("SELECT Amount FROM (SELECT SUM(Amount) AS Amount, "
                                          "COUNT(*) AS Lines FROM %1 "
                                          "WHERE IDNum = ? AND RevenueID = 'MD' AND ItemID = ?) "
                                          "WHERE Lines > 0")
                               .arg(ledger),
                           {a.value(0), a.value(1)});
        });
    // (IDNum, doctor code) row Amount: PHIC's share of that fee; no row when none is recorded.
    registry.add(QStringLiteral("Medicare..Medic_GetMedicarePF"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT Amount FROM Medicare..tbMedicarePF "
                                    "WHERE IDNum = ? AND DoctorCode = ?",
                                    {a.value(0), a.value(1)});
                 });
}

} // namespace server
