#pragma once

#include "accounts/allocation_rules.h"
#include "db/recordset.h"

namespace db {
class Connection;
}

namespace accounts {

// The company deposits, the patients of their accounts and the posting of an allocation.
class AllocationStore {
public:
    explicit AllocationStore(db::Connection& connection) : m_c(connection) {}

    db::Recordset payments(const QString& orNumber, const QString& formType);
    db::Recordset patients(const QString& account, const PatientCriteria& criteria,
                           const QString& formType, const QString& orNumber);

    // The deposit's remaining remittance as the database has it now; none for an unknown OR #.
    std::optional<base::Money> remainingRemittance(const QString& orNumber,
                                                   const QString& formType);

    // The deposit as it was paid; none for an unknown OR #.
    std::optional<base::Money> deposit(const QString& orNumber);

    enum class Outcome { Posted, NotAnAmount, AboveRemittance, AboveDeposit };
    // The payment line, the company line and the receivable refresh in one transaction. The
    // amount must be an amount, not below zero; an allocation is checked against the
    // remittance read inside the transaction, and an adjustment may not raise the remittance
    // above the deposit (what had been allocated is kept for allocated()). A failure raises
    // and leaves nothing written.
    Outcome post(const AllocationInput& input);
    base::Money allocated() const { return m_allocated; }

private:
    // One run of post() for a checked amount; run again when it met another workstation's save.
    Outcome postOnce(const AllocationInput& input, const base::Money& amount);

    db::Connection& m_c;
    base::Money m_allocated;
};

} // namespace accounts
