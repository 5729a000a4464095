#pragma once

#include "workspace/workspace_kind.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace db {
class Connection;
}
namespace workspace {
class GuarantorSlots;
}

namespace partition {

// The bill's paying accounts as the per-item window lists them, and what a chosen name
// resolves to.
class ItemAccounts {
public:
    struct Account {
        QString name;
        QString number;
        double amount = 0;
    };
    // What a name resolves to: the account number and the partition amount as shown.
    struct Resolved {
        QString number;
        QString amountText;
    };

    // An admission: the passed name, the secondary company, then the workspace's further
    // master slots (after its primary and first other slot), each trimmed; resolved through
    // those slots.
    void fillInPatient(const workspace::WorkspaceKind& kind,
                       const workspace::GuarantorSlots& payers, const QString& primaryName,
                       const QString& company);
    // A visit billed to one company (and maybe a secondary account).
    void fillOutPatient(const Account& primary, const Account& secondary);
    // A visit billed to several companies: the six master accounts; the primary untrimmed,
    // the others trimmed when not empty. No master row: an empty list.
    void fillMultiple(const QVector<Account>& master);

    QStringList list() const { return m_list; }
    // The opening's resolution of the first entry (an out-patient's amount in plain text).
    std::optional<Resolved> resolveOpening(const QString& name) const;
    // A choice of the clerk (amounts in the regional number format).
    std::optional<Resolved> resolveChoice(const QString& name) const;
    // Every slot's name and amount, as the save compares them.
    QVector<Account> payers() const { return m_slots; }

private:
    std::optional<Resolved> resolveInPatient(const QString& name) const;

    bool m_inPatient = false;
    bool m_multiple = false;
    std::optional<workspace::WorkspaceKind> m_kind;
    const workspace::GuarantorSlots* m_payers = nullptr;
    QStringList m_list;
    QVector<Account> m_slots;
    QVector<Account> m_master;
};

// The bill's row of the multiple-company master.
struct PartitionMaster {
    double primaryAmount = 0;
    QString account1;
    double account1Amount = 0;
    double hospBill1 = 0;
    double profFee1 = 0;
};
std::optional<PartitionMaster> readPartitionMaster(db::Connection& c, const QString& idNum);
// The six master accounts with their company names ("PERSONAL" for an unknown primary);
// nullopt without a master row.
std::optional<QVector<ItemAccounts::Account>> readMasterAccounts(db::Connection& c,
                                                                 const QString& idNum);
// The company of an account: "PERSONAL" when it is not in the company master.
QString GetCompanyName(db::Connection& c, const QString& accountNum);

} // namespace partition
