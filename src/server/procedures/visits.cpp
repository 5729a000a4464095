#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

// The business class of the HMO companies.
const char* const kHmoClass = "H";

} // namespace

void registerVisits(db::ProcedureRegistry& registry) {
    // (IDNum) one row IsHMO: "Y" when the visit's paying account is a company of the HMO
    // business class, else "N".
    registry.add(
        QStringLiteral("Billing.dbo.fn_IsHMO"), [](db::Connection& c, const QVariantList& a) {
            return c.query("SELECT CASE WHEN EXISTS (SELECT 1 FROM Patient_Data..tbOutPatient O "
                           "JOIN Build_File..tbcoCompany C ON C.AccountNum = O.AccountNum "
                           "WHERE O.IDNum = ? AND C.Class = ?) THEN 'Y' ELSE 'N' END AS IsHMO",
                           {a.value(0), QString::fromLatin1(kHmoClass)});
        });
    // (IDNum) one row IDNUM: the admission the visit was consolidated into; NULL when none.
    registry.add(QStringLiteral("Billing.dbo.fn_GetConsolidatedNumber"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT (SELECT AdmNum FROM Patient_Data..tbOutPatient "
                                    "WHERE IDNum = ?) AS IDNUM",
                                    {a.value(0)});
                 });
    // (IDNum) rows RevenueID, RevenueName, RequestsNumber: the visit's nurse requests neither
    // charged ('C') nor cancelled ('X'), counted per revenue code.
    registry.add(QStringLiteral("Billing..Billing_CheckOPPendingRequests"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT N.RevenueID AS RevenueID, "
                                    "MAX(COALESCE(R.ItemName, R.Description, N.RevenueID)) "
                                    "AS RevenueName, COUNT(*) AS RequestsNumber "
                                    "FROM Station..tbNurseCommunicationFile N "
                                    "LEFT JOIN Build_File..tbCoRevenueCode R "
                                    "ON R.RevenueID = N.RevenueID WHERE N.IDNum = ? "
                                    "AND COALESCE(N.Status, '') NOT IN ('C', 'X') "
                                    "GROUP BY N.RevenueID ORDER BY N.RevenueID",
                                    {a.value(0)});
                 });
}

} // namespace server
