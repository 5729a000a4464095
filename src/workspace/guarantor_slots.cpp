/*
 * Maps each workspace kind to the slot layout it uses and to the slots of its open workspace, and
 * places the guarantor rows from the billing procedures into those slots. Open workspaces register
 * themselves by kind, and `openSlots` returns the registered one or a shared object whose slots
 * are all empty, so dialogs read slots the same way whether or not a workspace is open.
 * `loadGuarantorRows` reads the rows, `allocateSlots` and `allocatePartitionSlots` assign them
 * slot by slot from a layout, and `editorOrders` derives the partition editor's orders from the
 * same layout.
 */
#include "workspace/guarantor_slots.h"

#include "app/session.h"
#include "db/connection.h"

#include <QHash>

namespace workspace {

namespace {

// Answers for a kind with no open workspace: no slots, primary -1, every text empty, the account
// list hidden, and text written to the list is discarded.
class NoOpenWorkspace : public GuarantorSlots {
public:
    QVector<int> slotIndexes() const override { return {}; }
    int primarySlot() const override { return -1; }
    QString company(int) const override { return {}; }
    QString accountNumber(int) const override { return {}; }
    QString amountText(int) const override { return {}; }
    QString pfShareTag(int) const override { return {}; }
    QString totalDueText() const override { return {}; }
    QString billingDate() const override { return {}; }
    bool accountListVisible() const override { return false; }
    void setAccountListText(const QString&) override {}
};

// Packs the kind into one hash key, the generation counting double; kinds stay apart only while
// the patient kind converts to 0 or 1.
int key(const WorkspaceKind& kind) {
    return int(kind.generation) * 2 + int(kind.patient);
}

// Created on first use and shared by every workspace; it holds the registered pointers without
// owning them.
QHash<int, GuarantorSlots*>& openWorkspaces() {
    static QHash<int, GuarantorSlots*> open;
    return open;
}

} // namespace

// Primary first, then the others in their order; for the in-patient second generation that is 13,
// 0, 1, …, 9.
QVector<int> SlotLayout::all() const {
    return QVector<int>{primary} + others;
}

// In-patient second generation: primary 13, ten others placed by slot number, and the primary's
// account and name survive clearing. Out-patient second generation: primary 3, the others skip 3,
// placed by editor slot. Any other kind: primary 3, others 0, 1, 2, 4, 5, with the index ignored.
SlotLayout slotLayout(const WorkspaceKind& kind) {
    if (kind.patient == PatientKind::InPatient && kind.generation == Generation::Second)
        return {13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, SlotLayout::Index::Slot, false};
    if (kind.patient == PatientKind::OutPatient && kind.generation == Generation::Second)
        return {3, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}, SlotLayout::Index::EditorSlot};
    return {3, {0, 1, 2, 4, 5}};
}

// Inserting replaces any workspace registered earlier for the same kind.
void registerOpenSlots(const WorkspaceKind& kind, GuarantorSlots* open) {
    openWorkspaces().insert(key(kind), open);
}

// The pointer is compared first so a closing workspace cannot remove a newer one registered for
// its kind.
void unregisterOpenSlots(const WorkspaceKind& kind, const GuarantorSlots* open) {
    if (openWorkspaces().value(key(kind)) == open)
        openWorkspaces().remove(key(kind));
}

GuarantorSlots& openSlots(const WorkspaceKind& kind) {
    static NoOpenWorkspace none;
    GuarantorSlots* open = openWorkspaces().value(key(kind));
    return open ? *open : none;
}

namespace {

// The layout's slot for a row's index, or -1 when the index names none.
int indexedSlot(const QString& index, const SlotLayout& layout) {
    // Only a whole number is accepted; "2.5" or "A" gives -1.
    bool whole = false;
    const int k = index.toInt(&whole);
    if (!whole)
        return -1;
    // By slot, any slot of the layout is accepted, the primary included: 13 in the in-patient
    // layout goes to the primary slot.
    if (layout.index == SlotLayout::Index::Slot)
        return layout.all().contains(k) ? k : -1;
    // By editor slot, k must be below the number of other slots (0–9 for ten). The primary's
    // number maps to the last other slot and any other number to itself: 3 goes to 10, 7 stays 7.
    if (k < 0 || k >= layout.others.size())
        return -1;
    return k == layout.primary ? layout.others.last() : k;
}

} // namespace

QVector<SlotAssignment> allocateSlots(const QVector<GuarantorRow>& rows, const SlotLayout& layout,
                                      QVector<GuarantorRow>* left) {
    // The master holds five accounts besides the primary one.
    const int unindexed =
        layout.index == SlotLayout::Index::EditorSlot ? 5 : int(layout.others.size());
    const bool byIndex = layout.index != SlotLayout::Index::Ignored;
    QVector<SlotAssignment> assigned;
    int next = 0;
    for (const GuarantorRow& row : rows) {
        // A primary row does not advance the count. With several primary rows, each is appended,
        // so the last comes last.
        if (row.isPrimary) {
            assigned.push_back({layout.primary, row});
            continue;
        }
        // Every non-primary row takes a position, indexed or not. With the default layout the
        // sixth one (counted 5) finds no slot.
        const int counted = next++;
        const QString index = row.accountIndex.toString().trimmed();
        int slot = -1;
        if (byIndex && !index.isEmpty())
            slot = indexedSlot(index, layout);
        else if (counted < unindexed)
            slot = layout.others[counted];
        // Rows without a slot go to `left` when it is given; otherwise they are dropped.
        if (slot >= 0)
            assigned.push_back({slot, row});
        else if (left)
            left->push_back(row);
    }
    return assigned;
}

// Tabs follow the other slots, and the partition call goes primary first. In the second generation
// the check order is fixed with 3 last, and fees go through the others and then the primary:
// out-patient gives 0, 1, 2, 4, …, 10, 3.
EditorOrders editorOrders(const WorkspaceKind& kind) {
    const SlotLayout layout = slotLayout(kind);
    EditorOrders orders;
    orders.tabSlots = layout.others;
    orders.callOrder = layout.all();
    if (kind.generation == Generation::Second) {
        orders.checkOrder = {0, 1, 2, 4, 5, 6, 7, 8, 9, 3};
        orders.feeOrder = layout.others;
        orders.feeOrder.push_back(layout.primary);
    } else {
        orders.checkOrder = layout.others;
        orders.feeOrder = layout.others;
    }
    return orders;
}

// Primary rows are removed first, so no row reaches the primary slot.
QVector<SlotAssignment> allocatePartitionSlots(const QVector<GuarantorRow>& rows,
                                               const SlotLayout& layout) {
    QVector<GuarantorRow> others;
    for (const GuarantorRow& row : rows)
        if (!row.isPrimary)
            others.push_back(row);
    return allocateSlots(others, layout);
}

// Ver3 or Ver2 chooses the procedure. `AccountIndex` is read only when the result has that field;
// otherwise it stays null and allocation falls back to position.
QVector<GuarantorRow> loadGuarantorRows(const QString& idNum, GuarantorProcedure procedure) {
    db::Recordset rs = app::session().call(procedure == GuarantorProcedure::Ver3
                                               ? "Billing..sp_PARS_LoadMultipleCompanies_Ver3"
                                               : "Billing..sp_PARS_LoadMultipleCompanies_Ver2",
                                           {idNum});
    const bool indexed = rs.hasField(QStringLiteral("AccountIndex"));
    QVector<GuarantorRow> rows;
    for (; !rs.eof(); rs.next())
        rows.push_back({rs.flag("IsPrimary"), rs.text("AccountNum"), rs.field("Amount"),
                        rs.field("ProfFee"), rs.text("Company"), rs.field("HospBill"),
                        indexed ? rs.field("AccountIndex") : QVariant()});
    return rows;
}

} // namespace workspace
