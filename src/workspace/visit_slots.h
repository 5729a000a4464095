#pragma once

#include "workspace/guarantor_slots.h"
#include "workspace/visit_state.h"

#include <QStringList>
#include <optional>

namespace workspace {

// Fills the state's slot arrays from the bill's paying accounts: slots holding a company name
// are emptied first (the others keep account and amount); a NULL amount leaves the slot's
// amount, which is kept as the two decimals it shows. What the payers past the slots carry is
// kept beside them.
void loadSlotArrays(const QVector<GuarantorRow>& rows, VisitState& state);
// AMOUNT DUE (as shown) less the other slots' amounts and what the payers past them carry.
double primaryRemainder(const QString& totalDueText, const VisitState& state);

// The visit's row of the partition master with the companies' names ("PERSONAL" for a
// primary account that is no company, "" for other accounts that are none).
struct AccountMaster {
    QString PrimaryAccount;
    QString PrimaryCompany;
    std::array<QString, 5> Account;
    std::array<QString, 5> AccountName;
    // Primary first, as read.
    QStringList names() const;
    QStringList accounts() const;
};
std::optional<AccountMaster> LoadMultipleCompanyMaster(const QString& idNum);
void keepAccountMaster(const AccountMaster& master, VisitState& state);

} // namespace workspace
