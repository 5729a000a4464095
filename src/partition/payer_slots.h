#pragma once

#include "partition/allocation_rules.h"
#include "workspace/guarantor_slots.h"

#include <QStringList>
#include <QVector>

#include <optional>

namespace partition {

// The paying accounts of the bill as the partition, per-item, LOA and HMO dialogs read them
// from the calling workspace, through its slot layout: element 0 is the workspace's primary
// slot (3, or 13 in the second in-patient generation), then its other slots in layout order.
class PayerSlots {
public:
    struct Element {
        QString company;
        double amount = 0;
        QString accountNum;
    };

    // The slot behind each element of the workspace of `kind`.
    static QVector<int> slotOrder(const workspace::WorkspaceKind& kind);
    // The leading elements the partition master keeps: the primary and the slots numbered
    // 0 to 5.
    static int masterCount(const workspace::WorkspaceKind& kind);
    // Fills every element: element 0's company is the primary name the dialog shows, the
    // others' are the slots' own, untrimmed.
    void fill(const workspace::WorkspaceKind& kind, const workspace::GuarantorSlots& payers,
              const QString& primaryName);
    // An element not filled yet reads as empty.
    Element element(int k) const;
    // The element whose workspace slot bears exactly `name` (first in element order), among
    // the master's elements only when `masterOnly`.
    static std::optional<int> match(const workspace::WorkspaceKind& kind,
                                    const workspace::GuarantorSlots& payers, const QString& name,
                                    bool masterOnly);
    // Companies and amounts of the master's elements, as the save compares them.
    QVector<AllocationRules::SlotAmount> masterAmounts(const workspace::WorkspaceKind& kind) const;

private:
    QVector<Element> m_elements;
};

// The account list: the primary name, then each used slot's company, trimmed.
QStringList accountList(const workspace::WorkspaceKind& kind,
                        const workspace::GuarantorSlots& payers, const QString& primaryName);

// Kept from one opening of the dialog to the next.
PayerSlots& sharedPayerSlots();

} // namespace partition
