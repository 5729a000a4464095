#pragma once

#include "base/money.h"

#include <QString>
#include <QVariantList>
#include <QVector>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace partition {

// The whole-bill allocation: every line's covered share, saved without a per-account history,
// and the partition master of the first-generation dialog.
class HmoAllocationStore {
public:
    explicit HmoAllocationStore(db::Connection& connection) : m_c(connection) {}

    db::Recordset hospitalCharges(const QString& idNum, bool estimatedPhic);
    db::Recordset professionalFees(const QString& idNum);

    // What the opening of the two-account dialog reads back; empty and 0 when nothing was
    // saved.
    struct Stored {
        QString secondaryAccount;
        double primaryInCost = 0;
        double secondaryInCost = 0;
    };
    Stored stored(const QString& idNum);

    struct Master {
        bool exists = false;
        base::Money primaryAmount, hospitalBillPrimary, profFeePrimary, hospBill1, profFee1,
            account1Amount;
        QString account1;
    };
    Master master(const QString& idNum);

    struct Call {
        QString procedure;
        QVariantList arguments;
    };
    // Clears the admission's allocation and runs the calls, all in one transaction: on a
    // failure nothing changes and the error is thrown.
    void replaceAllocation(const QString& idNum, const QVector<Call>& calls);

private:
    db::Connection& m_c;
};

} // namespace partition
