/*
 * Implements the workspace's guarantor-slot interface from plain maps, so a test sets each slot's
 * company, account number and amount directly. A slot missing from a map reads as an empty string,
 * and the members with no map return empty values or do nothing.
 */
#pragma once

#include "workspace/guarantor_slots.h"

#include <QMap>

namespace testkit {

// Guarantor slots held in maps, for the workspace that calls the partition dialog.
class FakeSlots : public workspace::GuarantorSlots {
public:
    // Returned unchanged and unsorted: the partition test lists slot 3 first.
    QVector<int> indexes;
    int primary = 3;
    QMap<int, QString> companies, accounts, amounts;
    QVector<int> slotIndexes() const override { return indexes; }
    int primarySlot() const override { return primary; }
    QString company(int slot) const override { return companies.value(slot); }
    QString accountNumber(int slot) const override { return accounts.value(slot); }
    QString amountText(int slot) const override { return amounts.value(slot); }
    QString pfShareTag(int) const override { return {}; }
    QString totalDueText() const override { return {}; }
    QString billingDate() const override { return {}; }
    bool accountListVisible() const override { return false; }
    void setAccountListText(const QString&) override {}
};

} // namespace testkit
