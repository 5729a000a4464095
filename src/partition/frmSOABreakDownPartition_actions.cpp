#include "partition/frmSOABreakDownPartition.h"

#include "app/application_title.h"
#include "app/lookups.h"
#include "app/program_state.h"
#include "app/text_helpers.h"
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

namespace {

const QString kApplyAllRefused =
    QStringLiteral("There are existing allocation for HMO. Please reset partition first before "
                   "check apply all for HMO.");

} // namespace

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
    const bool hospital = &grid == grdHospCharges;
    base::Money total;
    for (int row = 1; row < grid.Rows(); ++row)
        total += app::ToCurrency(grid.GetText(row, shareCol));
    if (!total.isZero()) {
        ui::message(QStringLiteral("Information!"), kApplyAllRefused, ui::Icon::Information);
        return false;
    }
    for (int row = 1; row < grid.Rows(); ++row) {
        if (grid.GetText(row, 0).isEmpty())
            continue;
        const bool untouched = grid.GetText(row, shareCol) == QLatin1String("0.00");
        if (ticked) {
            if (!untouched) {
                ui::message(QStringLiteral("Information!"), kApplyAllRefused,
                            ui::Icon::Information);
                chkHMO->setChecked(false);
                return false;
            }
            auto cell = [&](int col) { return grid.GetText(row, col); };
            grid.SetText(row, shareCol,
                         hospital ? Rules::applyAllShare(cell(hosp::Amount),
                                                         {cell(hosp::Discount), cell(hosp::PHIC)})
                                  : Rules::applyAllShare(cell(fee::Amount),
                                                         {cell(fee::Payment), cell(fee::Discount),
                                                          cell(fee::PHIC)}));
        } else if (!untouched) {
            grid.SetText(row, shareCol, QStringLiteral("0.00"));
        } else {
            continue;
        }
        if (hospital)
            recomputeHospitalExcess(grid, row);
        else
            recomputeFeeExcess(grid, row);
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
    const QString account = cboAccount->currentText();
    if (!saveGateOpen(Rules::saveGate(account, sharedPayerSlots().firstSix(),
                                      txtHMOAmount->text(), HMOAmount->text(),
                                      txtPartitionAmount->text())))
        return;
    showAccountInWorkspace();
    const bool hospitalPasses = CheckHospitalAllocation();
    const bool feesPass = CheckProfessionalFeeAllocation();
    if (!hospitalPasses || !feesPass)
        return;
    if (!announceSave(saveAllocation()))
        return;
    m_printSOA = true;
    accept();
}

void frmSOABreakDownPartition::showAccountInWorkspace() {
    partition::showAccountInWorkspace(m_admissionNumber, cboAccount->currentText());
}

bool frmSOABreakDownPartition::CheckHospitalAllocation() {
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

void frmSOABreakDownPartition::cmdPrint_Click() {
    showAccountInWorkspace();
    m_printSOA = true;
    accept();
}

void frmSOABreakDownPartition::cmdReset_Click() {
    AllocationStore allocations = store();
    switch (resetAllocation(allocations, m_admissionNumber, app::gSOAAccountNum,
                            app::gEmployeeCode, std::nullopt)) {
    case ResetOutcome::Declined:
        return;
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

void frmSOABreakDownPartition::reject() {
    // The close box too: nothing is printed unless Save or Print Only asked for it.
    m_printSOA = false;
    QDialog::reject();
}

} // namespace partition
