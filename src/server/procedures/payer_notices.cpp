#include "base/convert.h"
#include "base/dates.h"
#include "base/money.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/ledger.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

using base::Money;

// The cash-basis notice of an admission or a visit, every figure from the stored bill: the
// hospital bill before payments, the doctors' fees, the hospital's payments, and what is owed.
// No row for a number that is neither an admission nor a visit.
db::Recordset cashBasisNotice(db::Connection& c, const QVariantList& a) {
    const QString idNum = base::toText(a.value(0)).trimmed();
    db::Recordset rows({QStringLiteral("Line"), QStringLiteral("Item"), QStringLiteral("Amount")},
                       {});
    if (c.query(QStringLiteral("SELECT 1 FROM %1 WHERE IDNum = ?").arg(accountTable(idNum)),
                {idNum})
            .eof())
        return rows;
    const bill::Figures bill = bill::figures(c, idNum);
    const auto money = [](Money m) { return QVariant::fromValue(m); };
    rows.addRow({1,
                 QStringLiteral("A Request for Payment was sent on %1; until your account is "
                                "settled it is on cash basis.")
                     .arg(base::toText(a.value(1)).trimmed()),
                 QVariant()});
    rows.addRow({2, QStringLiteral("Hospital bill"), money(bill.hospitalBill() + bill.payments)});
    rows.addRow({3, QStringLiteral("Professional fees"), money(bill.medicalFee())});
    rows.addRow({4, QStringLiteral("Less: payments received"), money(-bill.payments)});
    rows.addRow({5, QStringLiteral("AMOUNT OWED"), money(bill.balance())});
    return rows;
}

} // namespace

void registerPayerNotices(db::ProcedureRegistry& registry) {
    // (IDNum, date the request was sent) rows Line, Item, Amount: the cash-basis notice.
    registry.add(QStringLiteral("Billing..sp_Report_CashBasisNotice"), cashBasisNotice);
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
