#include "base/convert.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/ledger.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

using base::Money;

// A figure as the workspace shows it ("16,615.50"); text that is no number counts as 0.
Money shownAmount(const QVariant& value) {
    return Money::fromDouble(base::toNumber(base::toText(value)));
}

// The cash-basis notice of an admission or a visit: the workspace's hospital bill (payments
// already taken off) and payments, with the doctors' fees of the bill's own reading, so that
// the bill and the fees less the payments are what is owed. No row for a number that is
// neither an admission nor a visit.
db::Recordset cashBasisNotice(db::Connection& c, const QVariantList& a) {
    const QString idNum = base::toText(a.value(0)).trimmed();
    db::Recordset rows({QStringLiteral("Line"), QStringLiteral("Item"), QStringLiteral("Amount")},
                       {});
    if (c.query(QStringLiteral("SELECT 1 FROM %1 WHERE IDNum = ?").arg(accountTable(idNum)),
                {idNum})
            .eof())
        return rows;
    const Money balance = shownAmount(a.value(2));
    const Money paid = shownAmount(a.value(3));
    const Money fees = bill::doctorFigures(c, idNum).medicalFee();
    const auto money = [](Money m) { return QVariant::fromValue(m); };
    rows.addRow({1,
                 QStringLiteral("A Request for Payment was sent on %1; until your account is "
                                "settled it is on cash basis.")
                     .arg(base::toText(a.value(1)).trimmed()),
                 QVariant()});
    rows.addRow({2, QStringLiteral("Hospital bill"), money(balance + paid)});
    rows.addRow({3, QStringLiteral("Professional fees"), money(fees)});
    rows.addRow({4, QStringLiteral("Less: payments received"), money(-paid)});
    rows.addRow({5, QStringLiteral("AMOUNT OWED"), money(balance + fees)});
    return rows;
}

} // namespace

void registerPayerNotices(db::ProcedureRegistry& registry) {
    // (IDNum, date the request was sent, hospital bill less payments, payments; as shown) rows
    // Line, Item, Amount: the cash-basis notice.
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
