#pragma once

#include "workspace/workspace_kind.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {
class Connection;
}
namespace workspace {
class GuarantorSlots;
}

namespace partition {

// The letter-of-authority rules the window follows.
struct LoaRules {
    // The typed amount ("2,500.00" is 2500); nullopt when it is not an amount or below zero.
    static std::optional<double> amount(const QString& text);
    // A date and time as the letter shows them: "02/14/2026 3:05:09 PM".
    static QString dateTimeText(const QDateTime& when);
    // Only exactly "Covered" is covered.
    static bool covered(const QVariant& status);
    // The accounts of the calling workspace's slots in the partition's order (primary first),
    // trimmed, empty ones left out.
    static QStringList accountList(const workspace::WorkspaceKind& kind,
                                   const workspace::GuarantorSlots& payers);
    // The account number of the first slot whose company is exactly `name`.
    static std::optional<QString> accountFor(const workspace::WorkspaceKind& kind,
                                             const workspace::GuarantorSlots& payers,
                                             const QString& name);
};

// One letter of authority as loaded and saved.
struct Loa {
    QString idNum;
    QString accountNum;
    QString controlNum = QStringLiteral("NEW");
    QString approvalNo;
    double amount = 0;
    // False for a letter stored without an amount: shown as "0.00".
    bool amountKept = true;
    QDateTime informed;
    QString receiver;
    QDateTime received;
    bool covered = true;
    QString remarks;
};

class LoaStore {
public:
    explicit LoaStore(db::Connection& c) : m_c(c) {}
    // The account's letter; nullopt when it has none. Null texts read "", a null amount 0 and
    // a null date leaves `fallback`'s.
    std::optional<Loa> load(const QString& idNum, const QString& accountNum, const Loa& fallback);
    // Keeps the account's letter in one transaction; another account's letter is never touched.
    void save(const Loa& loa, const QString& employeeCode);

private:
    db::Connection& m_c;
};

} // namespace partition
