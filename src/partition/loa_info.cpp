/*
 * Holds the letter-of-authority rules and storage. The rules parse a typed amount, format a date,
 * read the status, and map the workspace's payer slots to account names and numbers in partition
 * order. LoaStore reads one account's letter through Billing_LoadLOAInfo and writes it through
 * Billing_SaveLOAInfo.
 */
#include "partition/loa_info.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "db/connection.h"
#include "partition/payer_slots.h"
#include "workspace/guarantor_slots.h"

#include <QLocale>

namespace partition {

std::optional<double> LoaRules::amount(const QString& text) {
    // The negative = false option makes an amount below zero parse as nullopt.
    const auto value = base::parseAmount(text, {.negative = false});
    return value ? std::optional<double>(value->toDouble()) : std::nullopt;
}

QString LoaRules::dateTimeText(const QDateTime& when) {
    // The C locale keeps the digits and the AM/PM text the same whatever the system locale is.
    return QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy h:mm:ss AP"));
}

// A null status is never covered, and the comparison is case-sensitive, so "covered" is not.
bool LoaRules::covered(const QVariant& status) {
    return !status.isNull() && status.toString() == QLatin1String("Covered");
}

QStringList LoaRules::accountList(const workspace::WorkspaceKind& kind,
                                  const workspace::GuarantorSlots& payers) {
    QStringList list;
    // PayerSlots::slotOrder decides the order of the list. Names are trimmed before the emptiness
    // check and are added trimmed.
    for (int slot : PayerSlots::slotOrder(kind)) {
        const QString name = payers.company(slot).trimmed();
        if (!name.isEmpty())
            list << name;
    }
    return list;
}

std::optional<QString> LoaRules::accountFor(const workspace::WorkspaceKind& kind,
                                            const workspace::GuarantorSlots& payers,
                                            const QString& name) {
    // The company is compared as stored, without trimming. The first match in slot order wins, and
    // nullopt means no slot matched.
    for (int slot : PayerSlots::slotOrder(kind))
        if (payers.company(slot) == name)
            return payers.accountNumber(slot);
    return std::nullopt;
}

std::optional<Loa> LoaStore::load(const QString& idNum, const QString& accountNum,
                                  const Loa& fallback) {
    // Both keys are trimmed before the call.
    db::Recordset r =
        m_c.call("Billing..Billing_LoadLOAInfo", {idNum.trimmed(), accountNum.trimmed()});
    if (r.eof())
        return std::nullopt;
    // Starts from fallback, so idNum, which is never read from the record, and any date that fails
    // to parse keep fallback's values.
    Loa loa = fallback;
    loa.approvalNo = r.text("ApprovalNo");
    loa.amount = r.number("LOAAmount");
    loa.amountKept = !r.isNull("LOAAmount");
    if (const auto when = base::parseDateTime(r.text("LOADateInformed")))
        loa.informed = *when;
    loa.receiver = r.text("LOAReceiver");
    if (const auto when = base::parseDateTime(r.text("LOADateReceived")))
        loa.received = *when;
    loa.covered = LoaRules::covered(r.field("LOAStatus"));
    loa.remarks = r.text("LOARemarks");
    loa.accountNum = r.text("AccountNum");
    loa.controlNum = r.text("ControlNum");
    return loa;
}

void LoaStore::save(const Loa& loa, const QString& employeeCode) {
    auto tx = m_c.transaction();
    // Covered is sent as "Covered" or "Uncovered", which covered() reads back. A blank control
    // number is sent as "NEW".
    m_c.call("Billing..Billing_SaveLOAInfo",
             {loa.idNum, loa.approvalNo, loa.amount, base::sqlDateTime(loa.informed), loa.receiver,
              base::sqlDateTime(loa.received),
              loa.covered ? QStringLiteral("Covered") : QStringLiteral("Uncovered"), loa.remarks,
              employeeCode, loa.accountNum,
              loa.controlNum.trimmed().isEmpty() ? QStringLiteral("NEW") : loa.controlNum});
    tx.commit();
}

} // namespace partition
