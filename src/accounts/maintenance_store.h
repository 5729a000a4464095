#pragma once

#include "accounts/maintenance_rules.h"
#include "base/money.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace db {
class Connection;
}

namespace accounts {

// The account-maintenance writes and reads on one connection. Every write runs in one
// transaction and raises the database's error after rolling back.
class MaintenanceStore {
public:
    explicit MaintenanceStore(db::Connection& connection) : m_c(connection) {}

    // Moves the visit's bill onto the admission with the calls of `consolidationCalls`.
    void consolidate(const QString& admission, const QString& visit, const QString& hospNum,
                     int splitSwitch, const base::Money& hospitalBill,
                     const base::Money& medicalFee, const QString& employeeCode);

    // The paying account of an admission (numeric number) or visit.
    void updateAccount(const QString& idNum, const QString& account, const QString& employeeCode);

    void setCashBasis(const QString& idNum, bool on);

    struct OtherFlags {
        bool neuro = false, cathLab = false, recoveryRoom = false;
    };
    // All off when the admission has no credit-status row.
    OtherFlags otherFlags(const QString& idNum);
    void saveOtherFlags(const QString& idNum, const OtherFlags& flags);

    struct BillUpToNotice {
        QDateTime billUpTo; // null when not set
        QString hourlyRate; // plain number text
    };
    // nullopt when the admission has no discharge notice.
    std::optional<BillUpToNotice> billUpTo(const QString& idNum);
    // False (nothing written) when there is no notice row; raises for a rate that hourlyRate
    // refuses.
    bool saveBillUpTo(const QString& idNum, const QDateTime& when, const QString& rateText,
                      const QString& employeeCode);

    struct LatestTransfer {
        QString oldRoomId;
        QDateTime transferDate;
    };
    std::optional<LatestTransfer> latestTransfer(const QString& idNum);

    struct TransferPosting {
        QString idNum, oldRoom, newRoom, employeeCode;
        QDateTime now;
        QVector<TransferLine> lines;
    };
    // Draws the memo number, re-prices the lines and records the history row; returns the memo.
    QString postTransfer(const TransferPosting& posting);
    void revokeTransfer(const QString& idNum, const QString& oldRoom, const QString& newRoom,
                        const QString& employeeCode, const QDateTime& now);
    // The memo of the admission's newest history row; "" when none (or an "R" row).
    QString latestDebitMemo(const QString& idNum);

private:
    db::Connection& m_c;
};

} // namespace accounts
