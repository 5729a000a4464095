/*
 * Turns the verdicts of AllocationRules into prompts and outcomes for HMO allocations in the
 * partition dialogs. checkAllocations compares each grid line's share with the allocations already
 * stored for other accounts, and applyAllShares fills or clears the share column. saveGateOpen and
 * announceSave wrap the save, and resetAllocation revokes an admission's allocation after a rights
 * check and a confirmation. Each function returns an enum or bool and leaves it to the caller to
 * act on it.
 */
#include "partition/allocation_check.h"

#include "app/user_rights.h"
#include "base/convert.h"
#include "partition/allocation_rules.h"
#include "partition/allocation_store.h"
#include "ui/busy_cursor.h"
#include "ui/ctlGrid.h"
#include "ui/prompts.h"

namespace partition {

using Rules = AllocationRules;

CheckOutcome checkAllocations(const ui::ctlGrid& grid, const CheckColumns& columns,
                              AllocationStore& store, const QString& idNum,
                              const QString& account) {
    // The busy cursor stays for the whole loop, including while its questions and messages are
    // showing.
    const ui::BusyCursor busy;
    bool allowed = false;
    // The other accounts' allocations are fetched once for the whole grid, not once per row.
    const AllocationStore::OtherAllocations others = store.otherAllocations(idNum, account);
    // Starts at row 1, skipping row 0; every later row is examined.
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString revenueId = grid.GetText(row, 0);
        const QString name = grid.GetText(row, columns.name);
        const double share = Rules::shareValue(grid.GetText(row, columns.share));
        // Lines with a blank revenue or a zero share are ignored; a grid holding only such lines
        // gives NoneAllowed.
        if (revenueId.trimmed().isEmpty() || share == 0)
            continue;
        // The item column narrows the lookup only when columns.item is zero or more; a negative
        // column looks up by revenue alone.
        const auto other = others.of(
            revenueId, columns.item < 0 ? std::nullopt
                                        : std::optional<QString>(grid.GetText(row, columns.item)));
        // Pass and an accepted Ask mark the check as allowed, and Neither leaves it unchanged.
        // Either refusal stops at that line without checking later ones, so lines giving Pass then
        // RefuseExhausted return Refused.
        switch (Rules::checkLine(other, share)) {
        case Rules::Verdict::Pass:
            allowed = true;
            break;
        case Rules::Verdict::Neither:
            break;
        case Rules::Verdict::Ask:
            // Any answer but Yes ends the whole check as Refused.
            if (ui::ask(QStringLiteral("IMPORTANT!"),
                        QStringLiteral("There is Already an Existing Allocation for ") + name +
                            QStringLiteral(". You can only Allocate ") +
                            base::toText(other->excessHMO) + QStringLiteral(" for ") + account +
                            QStringLiteral(".Do you wish to continue?"),
                        ui::Buttons::YesNo, ui::Icon::Information) != ui::Answer::Yes)
                return CheckOutcome::Refused;
            allowed = true;
            break;
        case Rules::Verdict::RefuseOverAllocated:
            ui::message(QStringLiteral("Information!"),
                        QStringLiteral("Allocated Amount for ") + name +
                            QStringLiteral(" is greater than the partition Amount. Please check "
                                           "your entry before proceeding."),
                        ui::Icon::Information);
            return CheckOutcome::Refused;
        case Rules::Verdict::RefuseExhausted:
            ui::message(QStringLiteral("Important!"),
                        QStringLiteral("There is already an existing allocation for ") + name +
                            QStringLiteral(". Please check your entry before proceeding"),
                        ui::Icon::Critical);
            return CheckOutcome::Refused;
        }
    }
    return allowed ? CheckOutcome::SomeAllowed : CheckOutcome::NoneAllowed;
}

ApplyAllOutcome applyAllShares(ui::ctlGrid& grid, const ApplyAllColumns& columns, bool ticked,
                               bool clear, const std::function<void(int row)>& lineChanged) {
    const QString refused =
        QStringLiteral("There are existing allocation for HMO. Please reset partition first "
                       "before check apply all for HMO.");
    // When clear is false, the message shows and no cell is touched.
    if (!clear) {
        ui::message(QStringLiteral("Information!"), refused, ui::Icon::Information);
        return ApplyAllOutcome::Refused;
    }
    for (int row = 1; row < grid.Rows(); ++row) {
        if (grid.GetText(row, columns.revenue).isEmpty())
            continue;
        // The share is compared as text, so only exactly "0.00" counts as untouched.
        const bool untouched = grid.GetText(row, columns.share) == QLatin1String("0.00");
        if (ticked) {
            // Ticking stops at the first touched line; rows above it have already been filled and
            // reported through lineChanged.
            if (!untouched) {
                ui::message(QStringLiteral("Information!"), refused, ui::Icon::Information);
                return ApplyAllOutcome::Stopped;
            }
            QVector<QString> less;
            for (int col : columns.less)
                less << grid.GetText(row, col);
            // The share is computed from the amount and the deduction cells, read in the order
            // columns.less lists them.
            grid.SetText(row, columns.share,
                         Rules::applyAllShare(grid.GetText(row, columns.amount), less));
        } else if (!untouched) {
            grid.SetText(row, columns.share, QStringLiteral("0.00"));
        } else {
            continue;
        }
        // lineChanged runs only for rows whose share cell was just rewritten, after the rewrite.
        if (lineChanged)
            lineChanged(row);
    }
    return ApplyAllOutcome::Done;
}

bool saveGateOpen(AllocationRules::SaveGate gate) {
    switch (gate) {
    case Rules::SaveGate::PersonalAccount:
        ui::message(QStringLiteral("Important!"),
                    QStringLiteral("You cannot save PERSONAL account.\nPlase verify your entry "
                                   "before proceeding!"),
                    ui::Icon::Critical);
        return false;
    // Both amount mismatches show the same warning text.
    case Rules::SaveGate::NotTheAllocatedAmount:
    case Rules::SaveGate::OverPartition:
        ui::message(QStringLiteral("Important!"),
                    QStringLiteral("HMO Itemized Amount is not equal to the Allocated Amount. "
                                   "Plase verify your entry before proceeding!"),
                    ui::Icon::Warning);
        return false;
    case Rules::SaveGate::Pass:
        break;
    }
    return true;
}

// Success and failure both show an Information message; saved is returned unchanged.
bool announceSave(bool saved, const QString& title) {
    ui::message(title,
                saved ? QStringLiteral("Data successfully saved!")
                      : QStringLiteral("There was an error in saving the data!"),
                ui::Icon::Information);
    return saved;
}

ResetOutcome resetAllocation(AllocationStore& store, const QString& admissionNumber,
                             const QString& account, const QString& employee) {
    // Lacking posting rights returns Declined, the same outcome as answering No.
    if (!app::mayProcess(app::postingRights()))
        return ResetOutcome::Declined;
    if (!store.admissionHasAllocation(admissionNumber)) {
        ui::message(QStringLiteral("Warning!"),
                    QStringLiteral("There are no Allocation for ") + account +
                        QStringLiteral(" to revoke."),
                    ui::Icon::Warning);
        return ResetOutcome::NothingToRevoke;
    }
    // The question defaults to No, so pressing Enter does not reset.
    if (ui::ask(QStringLiteral("IMPORTANT!"),
                QStringLiteral("Are you sure you want to Reset HMO Allocation? "),
                ui::Buttons::YesNo, ui::Icon::Information, ui::Answer::No) != ui::Answer::Yes)
        return ResetOutcome::Declined;
    // The store is reset under the employee's code before the success message is shown.
    store.resetAllocation(admissionNumber, employee);
    ui::message(QString(), QStringLiteral("Reset HMO Allocation successfully done"),
                ui::Icon::Information);
    return ResetOutcome::Reset;
}

} // namespace partition
