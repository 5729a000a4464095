/*
 * Picks the calling workspace's kind from the partition generation switch and from whether the
 * bill number is numeric, then reaches that workspace's guarantor slots through
 * workspace::openSlots.
 */
#include "partition/calling_workspace.h"

#include "app/program_state.h"
#include "base/numbers.h"
#include "workspace/guarantor_slots.h"

namespace partition {

workspace::WorkspaceKind callingKind(const QString& idNum) {
    return {app::gActivatePartitionV2 == 1 ? workspace::Generation::Second
                                           : workspace::Generation::First,
            base::isNumeric(idNum) ? workspace::PatientKind::InPatient
                                   : workspace::PatientKind::OutPatient};
}

workspace::GuarantorSlots& callingSlots(const QString& idNum) {
    return workspace::openSlots(callingKind(idNum));
}

void showAccountInWorkspace(const QString& idNum, const QString& account) {
    // First-generation workspaces are left untouched; the account text goes only to a
    // second-generation list that is showing.
    if (callingKind(idNum).generation != workspace::Generation::Second)
        return;
    workspace::GuarantorSlots& payers = callingSlots(idNum);
    if (payers.accountListVisible())
        payers.setAccountListText(account);
}

} // namespace partition
