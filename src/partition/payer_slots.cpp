#include "partition/payer_slots.h"

#include "base/numbers.h"

namespace partition {

QVector<int> PayerSlots::slotOrder(const workspace::WorkspaceKind& kind) {
    // Every workspace is read from slot 3 on, whichever slot it keeps its primary account in.
    constexpr int first = 3;
    QVector<int> order{first};
    for (int slot : workspace::slotLayout(kind).others)
        if (slot != first)
            order.push_back(slot);
    return order;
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
    return m_elements.value(k);
}

std::optional<int> PayerSlots::match(const workspace::WorkspaceKind& kind,
                                     const workspace::GuarantorSlots& payers, const QString& name,
                                     bool openingOnly) {
    const QVector<int> order = slotOrder(kind);
    const int count = openingOnly ? 6 : int(order.size());
    for (int k = 0; k < count; ++k)
        if (payers.company(order[k]) == name)
            return k;
    return std::nullopt;
}

QVector<AllocationRules::SlotAmount> PayerSlots::firstSix() const {
    QVector<AllocationRules::SlotAmount> six;
    for (int k = 0; k < 6; ++k)
        six.push_back({element(k).company, element(k).amount});
    return six;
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
