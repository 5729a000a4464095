#pragma once

#include "partition/allocation_rules.h"
#include "workspace/guarantor_slots.h"

#include <QStringList>
#include <QVector>

#include <optional>

namespace partition {

// The paying accounts of the bill as the partition reads them from the calling workspace.
// Element 0 is the workspace's slot 3, then slots 0, 1, 2, 4, 5 and, in the second
// generation, 6 to 9 (in-patient) or 6 to 10 (out-patient). The second-generation in-patient
// workspace's primary slot 13 is not read: its account comes as the dialog's primary account.
class PayerSlots {
public:
    struct Element {
        QString company;
        double amount = 0;
        QString accountNum;
    };

    // The slot behind each element of the workspace of `kind`.
    static QVector<int> slotOrder(const workspace::WorkspaceKind& kind);
    // Fills every element: element 0's company is the primary name the dialog shows, the
    // others' are the slots' own, untrimmed.
    void fill(const workspace::WorkspaceKind& kind, const workspace::GuarantorSlots& payers,
              const QString& primaryName);
    // An element not filled yet reads as empty.
    Element element(int k) const;
    // The element whose workspace slot bears exactly `name` (first in element order); the
    // opening compares the first six elements only.
    static std::optional<int> match(const workspace::WorkspaceKind& kind,
                                    const workspace::GuarantorSlots& payers, const QString& name,
                                    bool openingOnly);
    // Companies and amounts of elements 0 to 5, as the save compares them.
    QVector<AllocationRules::SlotAmount> firstSix() const;

private:
    QVector<Element> m_elements;
};

// The account list: the primary name, then each used slot's company, trimmed.
QStringList accountList(const workspace::WorkspaceKind& kind,
                        const workspace::GuarantorSlots& payers, const QString& primaryName);

// Kept from one opening of the dialog to the next.
PayerSlots& sharedPayerSlots();

} // namespace partition
