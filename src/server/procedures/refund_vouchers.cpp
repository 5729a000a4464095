#include "base/convert.h"
#include "base/money.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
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

} // namespace

void registerRefundVouchers(db::ProcedureRegistry& registry) {
    // (number, IDNum, HospNum, amount, type, doctor, account, tax, recipient, relationship,
    // user) saves the voucher, or saves again the one of that number; an empty number or "NEW"
    // is refused.
    registry.add(QStringLiteral("Billing..sp_Billing_Save_Refund_Voucher"), saveVoucher);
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
