#include "base/convert.h"
#include "base/dates.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

void registerPayerNotices(db::ProcedureRegistry& registry) {
    // (IDNum, 1, kind) records that the admission's notice of that kind was printed or
    // verified; (IDNum, 0, "4") one row FNoticeDate, the first one logged (NULL when none).
    registry.add(
        QStringLiteral("Billing..sp_Billing_Update_PaymentRequestNotice"),
        [](db::Connection& c, const QVariantList& a) {
            const QString idNum = base::toText(a.value(0)).trimmed();
            if (a.value(1).toInt() == 0)
                return c.query(
                    QStringLiteral("SELECT MIN(NoticeDate) AS FNoticeDate "
                                   "FROM Billing..tbPaymentRequestNoticeLog WHERE IDNum = ?"),
                    {idNum});
            c.execute(QStringLiteral("INSERT INTO Billing..tbPaymentRequestNoticeLog "
                                     "(IDNum, Kind, NoticeDate) VALUES (?, ?, ?)"),
                      {idNum, base::toText(a.value(2)), base::sqlDateTime(c.serverNow())});
            return db::Recordset();
        });
    // (IDNum) the admission's scheduled operations, by schedule date and reference.
    registry.add(QStringLiteral("Billing..sp_Billing_ORApprovalSlip"), [](db::Connection& c,
                                                                          const QVariantList& a) {
        return c.query(QStringLiteral("SELECT TransNum, ScheduleDate, ProcedureID, ProcDesc, "
                                      "Surgeon, Anesthesiologist, Remarks, RequestedBy "
                                      "FROM Billing..tbORSchedule WHERE IDNum = ? "
                                      "ORDER BY ScheduleDate, TransNum"),
                       {base::toText(a.value(0)).trimmed()});
    });
    // (IDNum) MemAddress of the admission's PHIC membership; no row without a membership.
    registry.add(QStringLiteral("Billing..sp_Billing_GetPHICMemAddress"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query(
                         QStringLiteral("SELECT MemAddress FROM "
                                        "Medicare..tbMedicareMembership WHERE IDNum = ?"),
                         {base::toText(a.value(0)).trimmed()});
                 });
}

} // namespace server
