#pragma once

#include "partition/allocation_rules.h"
#include "ui/prompts.h"

#include <QString>
#include <QVector>

#include <functional>


namespace ui {
class ctlGrid;
}

namespace partition {

class AllocationStore;

// Where a grid keeps what the allocation checks read.
struct CheckColumns {
    int share;
    int name;
    int item = -1; // no item key: the line is one per revenue code
};

enum class CheckOutcome { Refused, NoneAllowed, SomeAllowed };

// Checks every line with a revenue id and a share against the latest allocation of the same
// line by another account, asking or refusing as the clerk must be told; stops at the first
// refusal.
CheckOutcome checkAllocations(const ui::ctlGrid& grid, const CheckColumns& columns,
                              AllocationStore& store, const QString& idNum, const QString& account);

// Where a grid keeps what apply-all reads and fills.
struct ApplyAllColumns {
    int revenue;
    int share;
    int amount;
    QVector<int> less; // taken off the amount
};

enum class ApplyAllOutcome { Refused, Stopped, Done };

// Ticked: every untouched line's share becomes what is left of its amount; unticked: every
// share is cleared. Refused (told, nothing changed) unless the grid is `clear` of shares;
// Stopped (told) at a line already shared while ticking, the lines before it kept.
// `lineChanged` is called for each line filled or cleared.
ApplyAllOutcome applyAllShares(ui::ctlGrid& grid, const ApplyAllColumns& columns, bool ticked,
                               bool clear, const std::function<void(int row)>& lineChanged = {});

// Tells the clerk why the save gate holds a save back; true when it lets the save go on.
bool saveGateOpen(AllocationRules::SaveGate gate);

// Tells the clerk whether a save went through; returns `saved`.
bool announceSave(bool saved, const QString& title = QString());

enum class ResetOutcome { NothingToRevoke, Declined, Reset };

// Revokes the admission's allocation once the clerk confirms; Enter answers No, since a reset
// cannot be undone. A user without the posting rights is refused: Declined.
ResetOutcome resetAllocation(AllocationStore& store, const QString& admissionNumber,
                             const QString& account, const QString& employee);

} // namespace partition
