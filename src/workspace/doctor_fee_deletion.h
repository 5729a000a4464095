#pragma once

#include "workspace/charge_posting.h"
#include "workspace/charge_rules.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace db {
class Connection;
}

namespace workspace {

// What tells one workspace's deletion of doctors' fees from another's.
struct DoctorFeeDeletionSettings {
    // On an admission a doctor counts as paid only while the payment lines sum below 0 (a
    // reversed payment cancels out); otherwise any payment line counts.
    bool admissionPaidBySum = true;
    // A paid doctor ends the run with nothing deleted; otherwise it is reported and passed over.
    bool paidDoctorStops = true;
    // What follows the receipt number in the paid-doctor warning.
    QString warningEnd;
};
DoctorFeeDeletionSettings inPatientFeeDeletion();
DoctorFeeDeletionSettings outPatientFeeDeletion();

// Deletes the posted fees of every doctor on a "MD" line of `lines` (Dept. Code trimmed, exact
// case), on the admission or visit `idNum`, as one transaction: an error deletes nothing, and
// so does a paid doctor when the settings stop there. Shows the warnings and the error itself.
// True when at least one doctor's fees are gone.
bool DeleteDoctorTransactions(db::Connection& connection, const QString& idNum,
                              const std::vector<EntryLine>& lines,
                              const DoctorFeeDeletionSettings& settings);

// The twenty arguments of Billing..sp_PARS_SaveCharges that post one doctor's fee line of
// `amount` (text, as given) on the account's original room.
QVariantList doctorFeeArguments(const PostingAccount& account, const QString& doctorCode,
                                const QString& amount);
// Posts that line; a failure raises.
void SaveDoctorFee(db::Connection& connection, const PostingAccount& account,
                   const QString& doctorCode, const QString& amount);

} // namespace workspace
