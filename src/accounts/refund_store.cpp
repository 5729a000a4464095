#include "accounts/refund_store.h"

#include "db/connection.h"
#include "db/counter.h"
#include "db/retry.h"
#include "db/row_lock.h"
#include "workspace/charge_posting.h"

namespace accounts {

QString seriesNotSetUpMessage() {
    return QStringLiteral("Refund Voucher Number table is not initialized.") + QLatin1Char('\n') +
           QStringLiteral("Please contact your EDP Administrator.");
}

bool RefundStore::seriesReady() {
    // The SELECT has no WHERE clause, so it returns one row per series row; an empty table reads
    // as eof and the series counts as not ready.
    return !m_c.query(QStringLiteral("SELECT (COALESCE(LastRVNum, 0) + 1) AS RVNum "
                                     "FROM BILLING..tbBillRefundVoucherNumber"))
                .eof();
}

void RefundStore::saveVoucher(const RefundVoucher& v) {
    // The arguments are positional and must follow the procedure's parameter order.
    m_c.call(QStringLiteral("Billing..sp_Billing_Save_Refund_Voucher"),
             {v.number, v.idNum, v.hospNum, v.amount, v.type, v.doctorCode, v.accountNum, v.tax,
              v.recipient, v.relationship, v.employeeCode});
}

RefundStore::Outcome RefundStore::issue(RefundVoucher& voucher, const RefundIssue& details,
                                        const std::function<bool(const RefundVoucher&)>& save) {
    // The number as typed, such as "NEW", is kept so that every attempt starts from it. Otherwise
    // an attempt that drew a number and was then rolled back would hand that number to the retry,
    // which would skip drawing and save under it.
    const QString typed = voucher.number;
    try {
        return db::retrySave(m_c, [&] {
            voucher.number = typed;
            return issueOnce(voucher, details, save);
        });
    } catch (...) {
        // When an error is raised, the caller's typed number is put back before the error is
        // passed on.
        voucher.number = typed;
        throw;
    }
}

RefundStore::Outcome RefundStore::issueOnce(RefundVoucher& voucher, const RefundIssue& details,
                                            const std::function<bool(const RefundVoucher&)>& save) {
    // commit() comes only at the end, so the NotSetUp, AboveWhatIsLeft and SaveRefused returns all
    // leave before it.
    auto tx = m_c.transaction();
    // What is left to refund is read under the bill's lock, so that two workstations cannot
    // both give the same credit back.
    db::lockBill(m_c, voucher.idNum);
    // Checked inside the transaction: the row may have gone since New.
    if (!seriesReady())
        return Outcome::NotSetUp;
    // This is stored before the comparison so that left() can supply the amount for the refusal
    // message even when this attempt returns early. The amounts are compared as Money, so a
    // voucher of 1,000.01 against 1,000.00 left is refused.
    m_left = refundable(voucher.idNum, voucher.type, voucher.doctorCode);
    if (base::Money::fromDouble(voucher.amount) > m_left)
        return Outcome::AboveWhatIsLeft;
    const QString typed = voucher.number;
    // Only "NEW", trimmed and in any letter case, draws a number; any other text is used unchanged
    // as the voucher number.
    if (typed.trimmed().toUpper() == QLatin1String("NEW"))
        voucher.number = voucherNumberText(db::drawCounter(
            m_c, QStringLiteral("BILLING..tbBillRefundVoucherNumber"), QStringLiteral("LastRVNum")));
    // The caller's save decides; on refusal the typed number is put back so the form does not show
    // a number drawn inside this transaction.
    if (!save(voucher)) {
        voucher.number = typed;
        return Outcome::SaveRefused;
    }
    const base::Money amount = base::Money::fromDouble(voucher.amount);
    const base::Money tax = base::Money::fromDouble(voucher.tax);
    // The match code is looked up only for type I; every other type passes an empty code, which
    // refundLines does not use for them.
    const RefundPosting posting = refundLines(
        voucher.type, amount, base::Money::fromDouble(details.payment), tax, voucher.doctorCode,
        voucher.type == QLatin1String("I") ? paymentMatchCode(details.matchActive) : QString());
    const QString type = workspace::patientType(voucher.idNum);
    // Each line becomes one charge call under the voucher number, in refundLines order, with
    // positional arguments.
    for (const RefundLine& line : posting.lines)
        m_c.call(QStringLiteral("BILLING..sp_PARS_SaveCharges"),
                 {type, voucher.idNum, voucher.hospNum, voucher.number, line.revenueId,
                  line.doctor, QStringLiteral("1"), line.amount.toDouble(), details.employeeCode,
                  QString(), line.kind, QString(), QString(), details.workingAccount});
    // Only types E to H produce a specification code; their description is saved upper-cased, with
    // the amount negated.
    if (!posting.specificationCode.isEmpty())
        m_c.call(QStringLiteral("Billing..spPars_SaveSpecialProcedureSpecification"),
                 {voucher.idNum, voucher.number, details.description.toUpper(),
                  posting.specificationCode, (-amount).toDouble(), QString()});
    tx.commit();
    return Outcome::Issued;
}

base::Money RefundStore::refundable(const QString& idNum, const QString& type,
                                    const QString& doctorCode) {
    // The result is the Refundable column of the returned row, read as Money.
    return m_c
        .call(QStringLiteral("Billing..sp_Billing_Refundable_Amount"), {idNum, type, doctorCode})
        .money(QStringLiteral("Refundable"));
}

std::optional<FoundVoucher> RefundStore::find(const QString& typedNumber) {
    const db::Recordset r =
        m_c.call(QStringLiteral("Billing..sp_Billing_Search_Refund_Voucher"), {typedNumber});
    // No row means no voucher has that number; otherwise every field is read by column name, with
    // amounts as Money.
    if (r.eof())
        return std::nullopt;
    FoundVoucher v;
    v.number = r.text(QStringLiteral("VoucherNum"));
    v.idNum = r.text(QStringLiteral("IDNum"));
    v.hospNum = r.text(QStringLiteral("HospNum"));
    v.accountNum = r.text(QStringLiteral("AccountNum"));
    v.type = r.text(QStringLiteral("RefundType"));
    v.doctorCode = r.text(QStringLiteral("DoctorCode"));
    v.doctorName = r.text(QStringLiteral("DoctorName"));
    v.recipient = r.text(QStringLiteral("Recipient"));
    v.relationship = r.text(QStringLiteral("Relationship"));
    v.amount = r.money(QStringLiteral("RefundAmount"));
    v.tax = r.money(QStringLiteral("WithHoldingTax"));
    return v;
}

std::optional<double> RefundStore::withholdingRate(const QString& doctorCode) {
    const db::Recordset r =
        m_c.call(QStringLiteral("Billing..spPars_SearchDoctorWithHolding"), {doctorCode.trimmed()});
    // The doctor code is trimmed before the search. No row means the doctor is not subject to
    // withholding, and callers pass that on to withholding() as no rate.
    if (r.eof())
        return std::nullopt;
    return r.number(QStringLiteral("WithHoldTax"));
}

QString RefundStore::paymentMatchCode(bool matchActive) {
    // With the match off, the database is not read and the code is "RD".
    if (!matchActive)
        return matchCode(false, std::nullopt);
    const db::Recordset r = m_c.query(
        QStringLiteral("SELECT COALESCE(MatchID, '') AS RevenueId FROM BILLING..tbBilling_RevenueMatch "
                       "WHERE RevenueID = 'RD'"));
    // A missing match row falls back to "RD", while a row whose MatchID is NULL yields "" through
    // COALESCE and that empty code is kept.
    return matchCode(true, r.eof() ? std::nullopt
                                   : std::optional<QString>(r.text(QStringLiteral("RevenueId"))));
}

} // namespace accounts
