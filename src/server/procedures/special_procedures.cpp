/*
 * Registers one procedure that lists a patient's bill lines whose revenue codes are flagged
 * special, each with any specification text stored for it.
 */
#include "base/numbers.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

void registerSpecialProcedures(db::ProcedureRegistry& registry) {
    // (admission or visit number) the bill's lines of the revenue codes flagged special, by
    // date, each with the specification text stored for it ('' when none).
    registry.add(
        QStringLiteral("Billing..spPars_SearchSpecialProcedures"),
        [](db::Connection& c, const QVariantList& a) {
            const QString number = a.value(0).toString();
            // A numeric number reads tbBillDailyBill; any other number reads tbBillOPDailyOut.
            const QString ledger = base::isNumeric(number)
                                       ? QStringLiteral("Billing..tbBillDailyBill")
                                       : QStringLiteral("Billing..tbBillOPDailyOut");
            // The inner join drops lines whose code is missing from the code table, while the LEFT
            // JOIN keeps lines without a specification. A null RefNum matches a specification
            // stored with '', only specifications with an empty RequestNum qualify, and lines on
            // the same date follow LineID order.
            return c.query(
                QStringLiteral(
                    "SELECT B.RevenueID AS RevenueID, B.RefNum AS RefNum, B.Amount AS Amount, "
                    "B.UserID AS UserID, B.Quantity AS Quantity, COALESCE(R.ItemName, "
                    "R.Description, '') AS RevenueName, B.TransDate AS TransDate, "
                    "COALESCE(S.Specification, '') AS Specification, '' AS RequestNum "
                    "FROM %1 B JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = "
                    "B.RevenueID LEFT JOIN Billing..tbBillSpecialProcedureSpecification S ON "
                    "S.IDNum = B.IDNum AND S.RefNum = COALESCE(B.RefNum, '') AND "
                    "S.RevenueID = B.RevenueID AND S.RequestNum = '' "
                    "WHERE B.IDNum = ? AND R.SpecialProcedure = 'Y' "
                    "ORDER BY B.TransDate, B.LineID")
                    .arg(ledger),
                {number});
        });
}

} // namespace server
