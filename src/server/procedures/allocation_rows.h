#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace server {

// How a partition's save stores its lines' allocation rows.
enum class StoredKeys {
    AsSent,
    // The per-item table keeps the line keys without trailing blanks, so that its checks find
    // a line through the table's index.
    TrimmedEnd,
};

// Stores in `table` an allocation row for each of `lines` (each IDNum, RevenueID, ItemID,
// Description, Amount, PHIC, HMO, Excess, Discount, DrCr, LGRP, payment, PHIC category or group
// key, account, ExcessHMO, TransDate), in their order, in as few statements as the engine takes:
// a save of a bill's every line would otherwise wait for the server once a line. The amounts
// are read as typed or formatted ("1,500.00"), a blank or non-numeric one as 0; a blank
// ExcessHMO is stored as none.
void insertAllocationRows(db::Connection& c, const QString& table, const QVariantList& lines,
                          StoredKeys keys);

} // namespace server
