#pragma once

#include "base/money.h"
#include "components/connected_component.h"

#include <QString>
#include <optional>

namespace db {
class Recordset;
}

namespace components {

// The pick lists the revenue-code member shows; a plain list dialog by default, scripted in tests.
class RevenuePickList {
public:
    virtual ~RevenuePickList() = default;
    // Shows `rows` (first column shown as description, the rest as they come) under `caption`;
    // returns the chosen row index, or nullopt when cancelled.
    virtual std::optional<int> pick(const QString& caption, const QString& criterion,
                                    const db::Recordset& rows) = 0;
};

// The billing component's revenue-code member: validates a typed revenue code and picks a
// posted line of a code. Members change only when a call returns true.
class RevenueCode : public ConnectedComponent {
public:
    void setPickList(RevenuePickList* pickList) { m_pickList = pickList; }

    // True when `code` names exactly one code open to billing, or the clerk picks one from the
    // list of codes it begins; the members then describe that code.
    bool ValidateBillingRevenue(const QString& code);
    // True when the clerk picks one posting of `revenueCode` on the account; the posted-line
    // members then describe it.
    bool ValidatePostedTransactions(const QString& patientType, const QString& revenueCode,
                                    const QString& idNum);

    QString RevenueID, Revenue, WithItems, LocationID, DrCr, LGRP, ARCode, ARAdjustCode, RoomID;
    bool SearchInventory = false;
    // The posted line picked by ValidatePostedTransactions.
    QString ItemID, ItemName, Refnum, RequestDocID, AccountNum;
    qint32 Quantity = 0;
    base::Money Amount;

private:
    RevenuePickList& pickList();

    RevenuePickList* m_pickList = nullptr;
};

} // namespace components
