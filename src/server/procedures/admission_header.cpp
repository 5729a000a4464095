#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

void registerAdmissionHeader(db::ProcedureRegistry& registry) {
    // (IDNum) at most one row: the admission's saved credit status (cost-centre flags,
    // WithPromisoryNote, OptionalMedicareComputation, LOADate with 1900-01-01 for none, Check,
    // Card, loa amounts and OPDIDNum); no row when it was never saved.
    registry.add(
        QStringLiteral("Billing..sp_BILLING_LoadCashBasisInfo"),
        [](db::Connection& c, const QVariantList& a) {
            return c.query(
                "SELECT WithPromisoryNote, okeyDR, okeyER, OkeyICU, OkeyDiet, OkeyNursery, "
                "okeyDI, okeyPICU, OkeyMammo, OkeyEndo, Okey3D, OkeyBrachy, OkeyChemo, OkeyLinac, "
                "OkeyECG, OkeyOR, OkeyMinorOR, OkeyRadiation, OkeyMRI, okeyOB, okeyLR, okeyCU, "
                "okeyNS, OkeyOX, OptionalMedicareComputation, "
                "COALESCE(LOADate, '1900-01-01') AS LOADate, CheckAmount AS \"Check\", "
                "CardAmount AS Card, LOAAmount AS loa, OPDIDNum "
                "FROM Billing..tbBillCreditStatus WHERE IDNum = ?",
                {a.value(0)});
        });
    // (room code) first row AnesthesiologyFee, SurgicalFee: the room's fixed fees; no row when
    // the room has none.
    registry.add(QStringLiteral("Billing..sp_Billing_LoadRoomFees"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT COALESCE(AnesthesiologyFee, 0) AS AnesthesiologyFee, "
                                    "COALESCE(SurgicalFee, 0) AS SurgicalFee "
                                    "FROM Build_File..tbcoRoom WHERE RoomID = ? AND "
                                    "(AnesthesiologyFee IS NOT NULL OR SurgicalFee IS NOT NULL)",
                                    {a.value(0)});
                 });
    // (IDNum) row MedicareType: the admission's PHIC membership type; no row when none is
    // recorded.
    registry.add(QStringLiteral("Billing..Billing_GetMedicareType"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT MedicareType FROM Medicare..tbMedicareMembership "
                                    "WHERE IDNum = ?",
                                    {a.value(0)});
                 });
}

} // namespace server
