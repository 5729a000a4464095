/*
 * Builds the per-item window's account list and the account slots behind it for an admission, a
 * single-company visit or a multiple-company visit, then resolves a chosen name to an account
 * number and shown amount. One of the three fill methods runs first, and the flags it sets pick
 * how resolveOpening and resolveChoice search. The free functions read the multiple-company master
 * and the company master by IDNum or account number.
 */
#include "partition/per_item_accounts.h"

#include "base/numbers.h"
#include "db/connection.h"
#include "partition/allocation_rules.h"
#include "partition/payer_slots.h"
#include "workspace/guarantor_slots.h"

namespace partition {

using Rules = AllocationRules;

namespace {

QString regional(double amount) {
    return Rules::shownAmount(base::Money::fromDouble(amount));
}

} // namespace

void ItemAccounts::fillInPatient(const workspace::WorkspaceKind& kind,
                                 const workspace::GuarantorSlots& payers,
                                 const QString& primaryName, const QString& company) {
    m_inPatient = true;
    m_kind = kind;
    // Only the address is kept: payers must outlive this object, since resolveInPatient reads it
    // later.
    m_payers = &payers;
    m_list = {primaryName};
    if (!company.trimmed().isEmpty())
        m_list << company.trimmed();
    // Only the master's accounts: the primary and the slots numbered 0 to 5.
    const QVector<int> order = PayerSlots::slotOrder(kind).mid(0, PayerSlots::masterCount(kind));
    // The list puts the passed company in element 1's place, so listing of workspace slots resumes
    // at element 2.
    for (int k = 2; k < order.size(); ++k) {
        const QString name = payers.company(order[k]).trimmed();
        if (!name.isEmpty())
            m_list << name;
    }
    m_slots.clear();
    // m_slots is indexed like the elements, so an index from PayerSlots::match picks its slot
    // directly; elements 0 and 1 carry the passed names, the rest their untrimmed workspace
    // companies.
    for (int k = 0; k < order.size(); ++k)
        m_slots.push_back({k == 0   ? primaryName
                           : k == 1 ? company.trimmed()
                                    : payers.company(order[k]),
                           payers.accountNumber(order[k]),
                           base::toNumber(payers.amountText(order[k]))});
}

void ItemAccounts::fillOutPatient(const Account& primary, const Account& secondary) {
    m_list = {primary.name};
    if (!secondary.name.trimmed().isEmpty())
        m_list << secondary.name.trimmed();
    // The primary stays as given, untrimmed, while the secondary's name is trimmed, and resolution
    // compares against these forms.
    m_slots = {primary, {secondary.name.trimmed(), secondary.number, secondary.amount}};
}

void ItemAccounts::fillMultiple(const QVector<Account>& master) {
    m_multiple = true;
    m_master = master;
    m_list.clear();
    // Two empty slots keep payers() at two entries when no master row exists; otherwise the first
    // three master accounts replace them.
    m_slots = {{}, {}};
    if (master.isEmpty())
        return;
    m_list << master[0].name;
    for (int k = 1; k < master.size(); ++k)
        if (!master[k].name.trimmed().isEmpty())
            m_list << master[k].name.trimmed();
    m_slots = master.mid(0, 3);
}

std::optional<ItemAccounts::Resolved> ItemAccounts::resolveInPatient(const QString& name) const {
    // Matching runs on the workspace slots' own untrimmed companies, not the trimmed list, so a
    // listed name resolves only when some master slot bears it exactly.
    const auto k = PayerSlots::match(*m_kind, *m_payers, name, true);
    if (!k)
        return std::nullopt;
    const Account& slot = m_slots.at(*k);
    return Resolved{slot.number, regional(slot.amount)};
}

std::optional<ItemAccounts::Resolved> ItemAccounts::resolveOpening(const QString& name) const {
    if (m_inPatient)
        return resolveInPatient(name);
    // Only the first two slots; for a multiple visit these are master accounts 0 and 1 even though
    // three were kept.
    for (int i = 0; i < 2 && i < m_slots.size(); ++i)
        if (name == m_slots[i].name)
            return Resolved{m_slots[i].number,
                            Rules::plainText(base::Money::fromDouble(m_slots[i].amount))};
    return std::nullopt;
}

std::optional<ItemAccounts::Resolved> ItemAccounts::resolveChoice(const QString& name) const {
    if (m_inPatient)
        return resolveInPatient(name);
    // All six master accounts of a multiple visit, both accounts of another; names compared
    // exactly, so a listed (trimmed) name with blanks around it in the master still misses.
    const QVector<Account>& candidates = m_multiple ? m_master : m_slots;
    for (const Account& account : candidates)
        if (name == account.name)
            return Resolved{account.number, regional(account.amount)};
    return std::nullopt;
}

std::optional<PartitionMaster> readPartitionMaster(db::Connection& c, const QString& idNum) {
    // COALESCE turns missing amounts into 0 and a missing account into an empty string; only the
    // first row is read.
    db::Recordset r = c.query(
        "SELECT IDNum, COALESCE(PrimaryAccountAmount, 0) AS PrimaryAmount, "
        "COALESCE(Account1, '') AS Account1, COALESCE(Account1Amount, 0) AS Account1Amount, "
        "COALESCE(HospBill1, 0) AS HospBill1, COALESCE(ProfFee1, 0) AS ProfFee1 "
        "FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?",
        {idNum});
    if (r.eof())
        return std::nullopt;
    return PartitionMaster{r.number("PrimaryAmount"), r.text("Account1"),
                           r.number("Account1Amount"), r.number("HospBill1"), r.number("ProfFee1")};
}

std::optional<QVector<ItemAccounts::Account>> readMasterAccounts(db::Connection& c,
                                                                 const QString& idNum) {
    QString sql = QStringLiteral("SELECT COALESCE(y.Company, 'PERSONAL') AS Name0, "
                                 "z.PrimaryAccount AS Account0, z.PrimaryAccountAmount AS Amount0");
    QString joins = QStringLiteral(" FROM Billing..tbParsMultipleCompanyMaster z "
                                   "LEFT JOIN Build_File..tbcoCompany y "
                                   "ON z.PrimaryAccount = y.AccountNum");
    // Each of Account1 to Account5 gets its own left join to the company master, aliased c1 to c5,
    // so an account with no company row still yields a row with an empty name.
    for (int k = 1; k <= 5; ++k) {
        sql += QStringLiteral(", COALESCE(c%1.Company, '') AS Name%1, z.Account%1 AS Account%1, "
                              "z.Account%1Amount AS Amount%1")
                   .arg(k);
        joins += QStringLiteral(" LEFT JOIN Build_File..tbcoCompany c%1 ON z.Account%1 = "
                                "c%1.AccountNum")
                     .arg(k);
    }
    db::Recordset r = c.query(sql + joins + QStringLiteral(" WHERE z.IDNum = ?"), {idNum});
    if (r.eof())
        return std::nullopt;
    QVector<ItemAccounts::Account> accounts;
    // Six accounts, index 0 the primary, read from the columns named above.
    for (int k = 0; k <= 5; ++k)
        accounts.push_back({r.text(QStringLiteral("Name%1").arg(k)),
                            r.text(QStringLiteral("Account%1").arg(k)),
                            r.number(QStringLiteral("Amount%1").arg(k))});
    return accounts;
}

QString GetCompanyName(db::Connection& c, const QString& accountNum) {
    db::Recordset r =
        c.query("SELECT Company FROM Build_File..tbcoCompany WHERE AccountNum = ?", {accountNum});
    // No company row yields PERSONAL, as the primary's default does in readMasterAccounts.
    if (r.eof())
        return QStringLiteral("PERSONAL");
    return r.text("Company");
}

} // namespace partition
