#pragma once

#include "workspace/workspace_kind.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace workspace {

// Where a workspace keeps its paying accounts: the primary slot, then the other slots in the
// order rows fill them.
struct SlotLayout {
    int primary;
    QVector<int> others;
    // What a row's `AccountIndex` names.
    enum class Index {
        Ignored,
        // The partition editor's slot number, the primary's number standing for the last slot;
        // unindexed rows fill at most the master's five accounts.
        EditorSlot,
        // The slot itself; unindexed rows take the slot of their running position.
        Slot,
    };
    Index index = Index::Ignored;
    // Whether clearing and reloading empty the primary slot's account and name too.
    bool clearsPrimary = true;
    // The slots clearing and reloading empty.
    QVector<int> clearedSlots() const { return clearsPrimary ? all() : others; }
    // Every slot, primary first: the order the account list and the statements use.
    QVector<int> all() const;
    int count() const { return int(others.size()) + 1; }
};
SlotLayout slotLayout(const WorkspaceKind& kind);

// The guarantor slots of an open workspace, as the partition, LOA and transfer dialogs read
// them. Empty text in a slot means it is free.
class GuarantorSlots {
public:
    virtual ~GuarantorSlots() = default;
    // Every slot, primary first.
    virtual QVector<int> slotIndexes() const = 0;
    virtual int primarySlot() const = 0;
    virtual QString company(int slot) const = 0;
    virtual QString accountNumber(int slot) const = 0;
    // The slot's amount, number-formatted; "" counts as 0.
    virtual QString amountText(int slot) const = 0;
    // The professional-fee part of the slot's amount, number-formatted.
    virtual QString pfShareTag(int slot) const = 0;
    // The out-patient workspaces' "AMOUNT DUE"; "" in the in-patient ones.
    virtual QString totalDueText() const = 0;
    // The billing-date box as it stands (untrimmed); "" while the bill is open.
    virtual QString billingDate() const = 0;
    virtual bool accountListVisible() const = 0;
    // Sets the text of the account list.
    virtual void setAccountListText(const QString& name) = 0;
};

// The open workspace of each kind hands its slots to the dialogs through here.
void registerOpenSlots(const WorkspaceKind& kind, GuarantorSlots* open);
// Forgets `open` if it is the one registered for `kind`.
void unregisterOpenSlots(const WorkspaceKind& kind, const GuarantorSlots* open);
// The slots of the open workspace of `kind`; with none open, empty slots and an empty billing
// date.
GuarantorSlots& openSlots(const WorkspaceKind& kind);

// One row of the bill's paying accounts as the guarantor procedure returns it.
struct GuarantorRow {
    bool isPrimary = false;
    QString accountNum;
    QVariant amount;  // null: none kept
    QVariant profFee; // null: none kept
    QString company;
    QVariant hospBill;     // null: none kept
    QVariant accountIndex; // the partition editor's slot; null or "": none
};
struct SlotAssignment {
    int slot;
    GuarantorRow row;
};
// The primary row (the last one, when several) to the primary slot, the others in order to
// the other slots; rows beyond them are dropped. A layout by account index places an indexed
// row by its index and skips it when the index names no slot; each other row still counts in
// the order. `left` (when given) receives the rows no slot took, in order.
QVector<SlotAssignment> allocateSlots(const QVector<GuarantorRow>& rows, const SlotLayout& layout,
                                      QVector<GuarantorRow>* left = nullptr);
// The partition editor's orders over a layout: the tab page of each partition slot, the order
// the save checks and sends the slots, and the order it sends their fee lists.
struct EditorOrders {
    QVector<int> tabSlots;   // tab page k shows tabSlots[k]
    QVector<int> checkOrder; // fee-share check
    QVector<int> callOrder;  // partition call: primary first
    QVector<int> feeOrder;   // fee calls
    int tabOf(int slot) const { return int(tabSlots.indexOf(slot)); }
};
EditorOrders editorOrders(const WorkspaceKind& kind);
// The first generation's placement without the primary: other rows in order to the partition
// slots, rows beyond them dropped.
QVector<SlotAssignment> allocatePartitionSlots(const QVector<GuarantorRow>& rows,
                                               const SlotLayout& layout);
// The two guarantor procedures: the master's accounts, or with them the partition editor's
// slots by index.
enum class GuarantorProcedure { Ver2, Ver3 };
// The guarantor rows of a bill.
QVector<GuarantorRow> loadGuarantorRows(const QString& idNum,
                                        GuarantorProcedure procedure = GuarantorProcedure::Ver2);

} // namespace workspace
