/*
 * Lays a workspace's payer slots out as elements in its slot layout's order and keeps their
 * companies, amounts and account numbers. slotOrder underlies the rest; fill copies the slots into
 * m_elements, which element and masterAmounts later read, so masterAmounts reports whatever the
 * last fill stored. sharedPayerSlots holds one instance across calls.
 */
#include "partition/payer_slots.h"

#include "base/numbers.h"

namespace partition {

QVector<int> PayerSlots::slotOrder(const workspace::WorkspaceKind& kind) {
    return workspace::slotLayout(kind).all();
}

int PayerSlots::masterCount(const workspace::WorkspaceKind& kind) {
    // The master's accounts come first in every layout.
    constexpr int lastMasterSlot = 5;
    const QVector<int> order = slotOrder(kind);
    // Element 0 counts even when its slot is above 5 or the layout is empty; the count then stops
    // at the first slot above 5, e.g. order {3, 0, 1, 6, 2} gives 3.
    int count = 1;
    while (count < order.size() && order[count] <= lastMasterSlot)
        ++count;
    return count;
}

void PayerSlots::fill(const workspace::WorkspaceKind& kind, const workspace::GuarantorSlots& payers,
                      const QString& primaryName) {
    const QVector<int> order = slotOrder(kind);
    m_elements.resize(order.size());
    for (int k = 0; k < order.size(); ++k)
        m_elements[k].company = k == 0 ? primaryName : payers.company(order[k]);
    for (int k = 0; k < order.size(); ++k)
        m_elements[k].amount = base::toNumber(payers.amountText(order[k]));
    for (int k = 0; k < order.size(); ++k)
        m_elements[k].accountNum = payers.accountNumber(order[k]);
}

PayerSlots::Element PayerSlots::element(int k) const {
    // QVector::value yields a default Element (empty company and number, amount 0) for an index
    // outside the filled range.
    return m_elements.value(k);
}

std::optional<int> PayerSlots::match(const workspace::WorkspaceKind& kind,
                                     const workspace::GuarantorSlots& payers, const QString& name,
                                     bool masterOnly) {
    const QVector<int> order = slotOrder(kind);
    const int count = masterOnly ? masterCount(kind) : int(order.size());
    for (int k = 0; k < count; ++k)
        if (payers.company(order[k]) == name)
            return k;
    return std::nullopt;
}

QVector<AllocationRules::SlotAmount>
PayerSlots::masterAmounts(const workspace::WorkspaceKind& kind) const {
    QVector<AllocationRules::SlotAmount> amounts;
    for (int k = 0; k < masterCount(kind); ++k)
        amounts.push_back({element(k).company, element(k).amount});
    return amounts;
}

QStringList accountList(const workspace::WorkspaceKind& kind,
                        const workspace::GuarantorSlots& payers, const QString& primaryName) {
    QStringList list{primaryName};
    const QVector<int> order = PayerSlots::slotOrder(kind);
    for (int k = 1; k < order.size(); ++k) {
        const QString company = payers.company(order[k]);
        if (!company.isEmpty())
            list << company.trimmed();
    }
    return list;
}

PayerSlots& sharedPayerSlots() {
    static PayerSlots kept;
    return kept;
}

} // namespace partition
