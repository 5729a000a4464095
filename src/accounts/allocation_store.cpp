/*
 * Reads company deposits and the patients of their accounts through stored procedures, and posts
 * allocations. post() first rejects amounts that cannot be parsed or are negative, then hands
 * postOnce to db::retrySave. postOnce opens a transaction, locks the deposit row, checks the limit
 * against the remainder read after the lock, writes the payment and company lines, refreshes the
 * receivable and commits. m_allocated is set only when postOnce returns AboveDeposit, and
 * allocated() reads it.
 */
#include "accounts/allocation_store.h"

#include "base/money.h"
#include "base/typed_amount.h"
#include "db/connection.h"
#include "db/retry.h"
#include "db/row_lock.h"

namespace accounts {

db::Recordset AllocationStore::payments(const QString& orNumber, const QString& formType) {
    return m_c.call(QStringLiteral("Billing..sp_PARS_SearchAllocatedPayments"),
                    {orNumber, formType});
}

db::Recordset AllocationStore::patients(const QString& account, const PatientCriteria& criteria,
                                        const QString& formType, const QString& orNumber) {
    return m_c.call(QStringLiteral("Billing..sp_Billing_ListOfPatientsForAllocatedAccount"),
                    {account, criteria.lastName, criteria.hospNum, criteria.idNum, formType,
                     orNumber});
}

std::optional<base::Money> AllocationStore::remainingRemittance(const QString& orNumber,
                                                                const QString& formType) {
    // The first payment row whose ORNum equals the number exactly supplies the Amount; when no row
    // matches, the result is nullopt.
    for (db::Recordset r = payments(orNumber, formType); !r.eof(); r.next())
        if (r.text(QStringLiteral("ORNum")) == orNumber)
            return base::Money::fromString(r.text(QStringLiteral("Amount")));
    return std::nullopt;
}

std::optional<base::Money> AllocationStore::deposit(const QString& orNumber) {
    const QVariant amount = m_c.scalar(
        QStringLiteral("SELECT Amount FROM Billing..tbParsCompanyPayment WHERE ORNum = ?"),
        {orNumber});
    // A scalar query that finds no row gives an invalid QVariant, read here as an unknown deposit.
    if (!amount.isValid())
        return std::nullopt;
    return base::Money::fromVariant(amount);
}

AllocationStore::Outcome AllocationStore::post(const AllocationInput& input) {
    const std::optional<base::Money> amount = base::parseAmount(input.amountText);
    // Zero passes this check; only unparseable or negative amounts stop before any transaction
    // opens.
    if (!amount || *amount < base::Money())
        return Outcome::NotAnAmount;
    return db::retrySave(m_c, [&] { return postOnce(input, *amount); });
}

AllocationStore::Outcome AllocationStore::postOnce(const AllocationInput& input,
                                                   const base::Money& amount) {
    // Every early return below happens before anything is written, and only the path that reaches
    // commit() keeps the writes.
    auto tx = m_c.transaction();
    // The deposit locked before its remainder is read: two workstations allocating from it at
    // once take their turns, the second reading what the first left.
    db::lockRows(m_c, QStringLiteral("Billing..tbParsCompanyPayment"), QStringLiteral("ORNum"),
                 input.docNum);
    // A deposit no longer on file has nothing left to allocate, nor to take back.
    const std::optional<base::Money> left = remainingRemittance(input.docNum, input.formType);
    if (input.formType == QLatin1String("P")) {
        // An allocation equal to the remainder posts; with 500 left, 500 passes and 500.01 is
        // refused.
        if (!left || amount > *left)
            return Outcome::AboveRemittance;
    } else {
        const std::optional<base::Money> whole = deposit(input.docNum);
        // An adjustment gives money back to the deposit, so the remainder plus the amount may not
        // pass the deposit. With a deposit of 1000, 400 left and an adjustment of 700, the total
        // is 1100, which is refused.
        if (!left || !whole || *left + amount > *whole) {
            // In that example 1000 minus 400 records 600 as allocated; if either figure is
            // missing, 0 is recorded.
            m_allocated = whole && left ? *whole - *left : base::Money();
            return Outcome::AboveDeposit;
        }
    }
    const AllocationStatements lines = allocationStatements(input);
    // The payment line is written first, then the company line, each copied value by value into
    // the procedure's arguments.
    for (const QStringList* values : {&lines.payment, &lines.company}) {
        QVariantList args;
        for (const QString& v : *values)
            args << v;
        m_c.call(QStringLiteral("Billing..sp_PARS_SaveAllocatedCharges"), args);
    }
    // The receivable refresh takes the admission number, a null second argument and the employee
    // code.
    m_c.call(QStringLiteral("Billing..spPars_UpdateReceivableInfo"),
             {input.admissionNumber, QVariant(), input.employeeCode});
    tx.commit();
    return Outcome::Posted;
}

} // namespace accounts
