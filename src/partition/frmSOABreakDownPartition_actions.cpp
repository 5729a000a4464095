/*
 * Handles the buttons of the per-account partition dialog. Apply All fills or clears the Share
 * column of both grids. Save passes the rules gate, shows the account in the calling workspace,
 * checks each grid against stored allocations and saves the lines under gSOAAccountNum. Print Only
 * skips saving and Reset revokes the account's allocation. Cancel and the close box go through
 * reject, which may refuse to drop unsaved shares. m_printSOA tells the caller whether to print
 * after the window closes.
 */
#include "partition/frmSOABreakDownPartition.h"

#include "app/application_title.h"
#include "app/lookups.h"
#include "app/program_state.h"
#include "app/text_helpers.h"
#include "app/user_rights.h"
#include "base/convert.h"
#include "base/numbers.h"
#include "components/code_search.h"
#include "db/db_error.h"
#include "partition/account_check.h"
#include "partition/allocation_check.h"
#include "partition/allocation_rules.h"
#include "partition/allocation_store.h"
#include "partition/calling_workspace.h"
#include "partition/partition_grids.h"
#include "partition/payer_slots.h"
#include "ui/busy_cursor.h"
#include "ui/ctlGrid.h"
#include "ui/prompts.h"
#include "workspace/guarantor_slots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace partition {

using Rules = AllocationRules;

// The hospital grid is handled first. A refusal or stop there leaves the fee grid untouched and
// skips the total and balance refresh.
void frmSOABreakDownPartition::chkHMO_Click() {
    const bool ticked = chkHMO->isChecked();
    if (!applyAll(*grdHospCharges, hosp::Share, ticked))
        return;
    if (!applyAll(*grdProfFee, fee::Share, ticked))
        return;
    ComputeTotal();
    ComputeBalance();
}

bool frmSOABreakDownPartition::applyAll(ui::ctlGrid& grid, int shareCol, bool ticked) {
    // The grid is identified by address, which picks both the deduction columns and the excess
    // recompute.
    const bool hospital = &grid == grdHospCharges;
    base::Money total;
    // A Share column that sums to zero counts as clear, and applyAllShares uses that to decide
    // whether it fills or clears.
    for (int row = 1; row < grid.Rows(); ++row)
        total += app::ToCurrency(grid.GetText(row, shareCol));
    const ApplyAllColumns columns =
        hospital ? ApplyAllColumns{0, shareCol, hosp::Amount, {hosp::Discount, hosp::PHIC}}
                 : ApplyAllColumns{0, shareCol, fee::Amount,
                                   {fee::Payment, fee::Discount, fee::PHIC}};
    // The callback recomputes the excess of each row the pass changes, using the hospital or fee
    // rule for that grid.
    switch (applyAllShares(grid, columns, ticked, total.isZero(), [&grid, hospital](int row) {
        if (hospital)
            recomputeHospitalExcess(grid, row);
        else
            recomputeFeeExcess(grid, row);
    })) {
    case ApplyAllOutcome::Refused:
        return false;
    case ApplyAllOutcome::Stopped:
        // A stopped pass unticks Apply All so the box matches the grid.
        chkHMO->setChecked(false);
        return false;
    case ApplyAllOutcome::Done:
        break;
    }
    return true;
}

void frmSOABreakDownPartition::cmdBuild_Click() {
    app::gAccountSearched = true;
    txtAccount->setFocus();
    // Leaving the box validates it; an inactive window moves no focus, so validate directly.
    m_accountValidated = false;
    focusNextChild();
    if (!m_accountValidated)
        txtAccount_Validate();
}

void frmSOABreakDownPartition::txtAccount_Validate() {
    m_accountValidated = true;
    m_accountCheck->validate();
}

void frmSOABreakDownPartition::optOptions_Click(int) {
    // The open cell is remembered, and a failed save reopens it so the clerk can carry on editing.
    const OpenCell open(*grdHospCharges, *grdProfFee);
    if (!saveShares())
        open.reopen();
}

bool frmSOABreakDownPartition::saveShares() {
    if (!takeOpenCells(*grdHospCharges, *grdProfFee))
        return false;
    if (!app::mayProcess(app::postingRights()))
        return false;
    const QString account = cboAccount->currentText();
    // The gate compares the chosen account with the calling workspace's master amounts and with
    // the HMO and partition amounts.
    if (!saveGateOpen(Rules::saveGate(account, sharedPayerSlots().masterAmounts(callingKind()),
                                      txtHMOAmount->text(), HMOAmount->text(),
                                      txtPartitionAmount->text())))
        return false;
    showAccountInWorkspace();
    // Both checks run before either result is tested, so the fee grid is checked even when the
    // hospital grid fails.
    const bool hospitalPasses = CheckHospitalAllocation();
    const bool feesPass = CheckProfessionalFeeAllocation();
    if (!hospitalPasses || !feesPass)
        return false;
    if (!announceSave(saveAllocation()))
        return false;
    m_printSOA = true;
    accept();
    return true;
}

void frmSOABreakDownPartition::showAccountInWorkspace() {
    partition::showAccountInWorkspace(m_admissionNumber, cboAccount->currentText());
}

bool frmSOABreakDownPartition::CheckHospitalAllocation() {
    // The hospital grid has no item column, and -1 marks that.
    return checkAllocation(*grdHospCharges, hosp::Share, -1);
}

bool frmSOABreakDownPartition::CheckProfessionalFeeAllocation() {
    return checkAllocation(*grdProfFee, fee::Share, fee::ItemID);
}

bool frmSOABreakDownPartition::checkAllocation(ui::ctlGrid& grid, int shareCol, int itemCol) {
    AllocationStore allocations = store();
    // A line neither allowed nor refused does not hold the save back here.
    return checkAllocations(grid, {shareCol, 1, itemCol}, allocations, m_admissionNumber,
                            app::gSOAAccountNum) != CheckOutcome::Refused;
}

bool frmSOABreakDownPartition::saveAllocation() {
    const ui::BusyCursor busy;
    const QString account = app::gSOAAccountNum;
    QVector<AllocationStore::Line> lines;
    // Hospital lines need a revenue id and carry no item id. Fee lines need an amount and a
    // revenue id and carry their item id. Each line also carries its excess and share text.
    for (int row = 1; row < grdHospCharges->Rows(); ++row)
        if (!grdHospCharges->GetText(row, hosp::RevenueID).trimmed().isEmpty())
            lines.push_back(
                {hospitalLineArguments(*grdHospCharges, row, m_admissionNumber, account),
                 std::nullopt, grdHospCharges->GetText(row, hosp::Excess),
                 grdHospCharges->GetText(row, hosp::Share)});
    for (int row = 1; row < grdProfFee->Rows(); ++row)
        if (!grdProfFee->GetText(row, fee::Amount).trimmed().isEmpty() &&
            !grdProfFee->GetText(row, fee::RevenueID).trimmed().isEmpty())
            lines.push_back({feeLineArguments(*grdProfFee, row, m_admissionNumber, account),
                             grdProfFee->GetText(row, fee::ItemID),
                             grdProfFee->GetText(row, fee::Excess),
                             grdProfFee->GetText(row, fee::Share)});
    try {
        store().saveLines(m_admissionNumber, account, lines);
    } catch (const std::exception&) {
        // Rolled back: the account keeps its previous allocation and stays editable.
        return false;
    }
    return true;
}

// Print Only saves nothing; it shows the account and asks the caller to print.
void frmSOABreakDownPartition::cmdPrint_Click() {
    showAccountInWorkspace();
    m_printSOA = true;
    accept();
}

void frmSOABreakDownPartition::cmdReset_Click() {
    AllocationStore allocations = store();
    switch (resetAllocation(allocations, m_admissionNumber, app::gSOAAccountNum,
                            app::gEmployeeCode)) {
    case ResetOutcome::Declined:
        return;
    // With nothing to revoke the window stays open, and any print request is dropped.
    case ResetOutcome::NothingToRevoke:
        m_printSOA = false;
        return;
    case ResetOutcome::Reset:
        m_printSOA = false;
        accept();
        return;
    }
}

void frmSOABreakDownPartition::optOptionsCancel_Click() {
    m_printSOA = false;
    reject();
}

// If the clerk keeps the unsaved shares, the window stays open.
void frmSOABreakDownPartition::reject() {
    if (!dropUnsavedShares(*grdHospCharges, *grdProfFee, m_sharesAsLoaded))
        return;
    // The close box too: nothing is printed unless Save or Print Only asked for it.
    m_printSOA = false;
    QDialog::reject();
}

} // namespace partition
