#include "base/convert.h"
#include "base/money.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

QString text(const QVariantList& a, int position) {
    return base::toText(a.value(position - 1));
}

QVariant money(const QVariantList& a, int position) {
    return QVariant::fromValue(base::Money::fromVariant(a.value(position - 1)));
}

// A re-save replaces the voucher's values but keeps the time it was first saved.
db::Recordset saveVoucher(db::Connection& c, const QVariantList& a) {
    const QString number = text(a, 1).trimmed();
    if (number.isEmpty() || number.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0)
        throw db::DbError(QStringLiteral("A refund voucher needs its number"));
    const QVariantList values{text(a, 2), text(a, 3),  money(a, 4),  text(a, 5),
                              text(a, 6), text(a, 7),  money(a, 8),  text(a, 9),
                              text(a, 10), text(a, 11), number};
    const QString columns = QStringLiteral("IDNum = ?, HospNum = ?, RefundAmount = ?, "
                                           "RefundType = ?, DoctorCode = ?, AccountNum = ?, "
                                           "WithHoldingTax = ?, Recipient = ?, Relationship = ?, "
                                           "UserID = ?");
    auto tx = c.transaction();
    if (c.execute(QStringLiteral("UPDATE Billing..tbBillRefundVoucher SET %1 "
                                 "WHERE UPPER(RTRIM(VoucherNum)) = UPPER(?)")
                      .arg(columns),
                  values) == 0)
        c.execute(QStringLiteral("INSERT INTO Billing..tbBillRefundVoucher (IDNum, HospNum, "
                                 "RefundAmount, RefundType, DoctorCode, AccountNum, "
                                 "WithHoldingTax, Recipient, Relationship, UserID, VoucherNum, "
                                 "TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GetDate())"),
                  values);
    tx.commit();
    return db::Recordset();
}

// The sum of the bill's earlier vouchers of the given types.
base::Money refunded(db::Connection& c, const QString& idNum, const QStringList& types) {
    QVariantList binds{idNum};
    for (const QString& type : types)
        binds << type;
    return base::Money::fromVariant(
        c.scalar(QStringLiteral("SELECT COALESCE(SUM(RefundAmount), 0) FROM "
                                "Billing..tbBillRefundVoucher WHERE IDNum = ? AND "
                                "UPPER(TRIM(RefundType)) IN (%1)")
                     .arg(QStringList(types.size(), QStringLiteral("?")).join(u',')),
                 binds));
}

// The types "I" and "J" give back what the patient paid a doctor: what the bill's reading
// says was paid to that doctor, their earlier refunds taken back. Every other type gives back
// the bill's credit
// balance; its refund lines take it down, except those of "E" to "H", which pass the amount on
// to an outside payee and leave the balance as it was, so their vouchers are taken off here.
db::Recordset refundable(db::Connection& c, const QVariantList& a) {
    const QString idNum = text(a, 1).trimmed();
    const QString type = text(a, 2).trimmed().toUpper();
    base::Money left;
    if (type == QLatin1String("I") || type == QLatin1String("J")) {
        const QString doctor = text(a, 3).trimmed();
        for (db::Recordset r = bill::doctorPayments(c, idNum); !r.eof(); r.next())
            if (r.text(QStringLiteral("ItemID")).trimmed() == doctor)
                left += r.money(QStringLiteral("Amount"));
    } else {
        left = -bill::figures(c, idNum).balance() -
               refunded(c, idNum,
                        {QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"),
                         QStringLiteral("H")});
    }
    return db::Recordset({QStringLiteral("Refundable")},
                         {{QVariant::fromValue(std::max(left, base::Money()))}});
}

} // namespace

void registerRefundVouchers(db::ProcedureRegistry& registry) {
    // (number, IDNum, HospNum, amount, type, doctor, account, tax, recipient, relationship,
    // user) saves the voucher, or saves again the one of that number; an empty number or "NEW"
    // is refused.
    registry.add(QStringLiteral("Billing..sp_Billing_Save_Refund_Voucher"), saveVoucher);
    // (IDNum, refund type, doctor code) Refundable: what a new voucher of that type may still
    // give back on the bill, never below zero.
    registry.add(QStringLiteral("Billing..sp_Billing_Refundable_Amount"), refundable);
    // (number) the voucher of that number, letter case and trailing blanks aside: its columns,
    // DoctorName ("DR. " last, first; "" without a doctor) and its IDNum.
    registry.add(
        QStringLiteral("Billing..sp_Billing_Search_Refund_Voucher"),
        [](db::Connection& c, const QVariantList& a) {
            return c.query(
                QStringLiteral(
                    "SELECT V.VoucherNum, V.HospNum, V.AccountNum, V.RefundAmount, "
                    "V.RefundType, V.DoctorCode, CASE WHEN D.DoctorID IS NULL THEN '' "
                    "ELSE 'DR. ' || COALESCE(D.LastName, '') || ', ' || "
                    "COALESCE(D.FirstName, '') END AS DoctorName, V.WithHoldingTax, "
                    "V.Recipient, V.Relationship, V.IDNum "
                    "FROM Billing..tbBillRefundVoucher V LEFT JOIN Build_File..tbCoDoctor D "
                    "ON D.DoctorID = V.DoctorCode WHERE UPPER(RTRIM(V.VoucherNum)) = "
                    "UPPER(RTRIM(?))"),
                {text(a, 1)});
        });
    // (doctor code) WithHoldTax, the doctor's rate, when the doctor is subject; else no row.
    registry.add(QStringLiteral("Billing..spPars_SearchDoctorWithHolding"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query(QStringLiteral("SELECT WithHoldingRate AS WithHoldTax "
                                                   "FROM Build_File..tbCoDoctor WHERE DoctorID = ? "
                                                   "AND WithHoldingRate IS NOT NULL"),
                                    {text(a, 1).trimmed()});
                 });
    // (IDNum, reference, specification, revenue code, amount, request number) stores what the
    // line of that reference and code was for, replacing an earlier one.
    registry.add(QStringLiteral("Billing..spPars_SaveSpecialProcedureSpecification"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QVariantList key{text(a, 1), text(a, 2), text(a, 4), text(a, 6)};
                     auto tx = c.transaction();
                     c.execute(QStringLiteral("DELETE FROM Billing..tbBillSpecialProcedureSpecification "
                                              "WHERE IDNum = ? AND RefNum = ? AND RevenueID = ? "
                                              "AND RequestNum = ?"),
                               key);
                     c.execute(QStringLiteral(
                                   "INSERT INTO Billing..tbBillSpecialProcedureSpecification (IDNum, "
                                   "RefNum, RevenueID, RequestNum, Specification, Amount) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                               key + QVariantList{text(a, 3), money(a, 5)});
                     tx.commit();
                     return db::Recordset();
                 });
}

} // namespace server
