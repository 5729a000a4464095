/*
 * Takes values the visit's statements have already read (the master row, the slot boxes, the
 * chooser text) and decides which summary prints and which questions are asked. It also lays out
 * the share lists the HMO, multiple-company, patients-ledger and per-slot reports receive. Only
 * round2 reaches outside the arguments. The lists come back in a fixed order: master order for the
 * HMO and multiple-company lists, kSlotOrder for the ledger and per-slot ones.
 */
#include "soa/visit_rules.h"

#include "app/text_helpers.h"
#include "base/numbers.h"
#include "soa/statement_rules.h"

namespace soa {

// The checks run in order and the first match wins. A PHIC default of 1 beats everything. For
// example, a default of 0, no master row, a columnar layout and client TOXA give
// ColumnsThenSecondHMO.
VisitSummary visitSummaryRule(int activateDefaultSOAPHIC, bool hasMasterRow, bool soaColumnar,
                              const QString& client) {
    if (activateDefaultSOAPHIC == 1)
        return VisitSummary::PHICSummarySplit;
    if (hasMasterRow)
        return client == u"NIKO" ? VisitSummary::PHICSummary : VisitSummary::MultipleCompany;
    if (soaColumnar)
        return client == u"TOXA" ? VisitSummary::ColumnsThenSecondHMO : VisitSummary::Columns;
    return client == u"NIKO" ? VisitSummary::PHICSummary : VisitSummary::Block;
}

bool asksFinalStatement(int activateBIRPrintSequence, const QString& billingDate) {
    // A sequence value of 1 suppresses the question even while the billing date is empty.
    return activateBIRPrintSequence != 1 && billingDate.isEmpty();
}

bool visitAsksLetterhead(const QString& client, int index) {
    return client == u"PRV" && (index == 1 || index == 2 || index == 3 || index == 6);
}

double round2(double value) {
    // The result is the number read back from the two-decimal text, so it agrees with the
    // formatted figure rather than with an arithmetic rounding.
    return base::toNumber(base::formatNumber(value, QStringLiteral("0.00")));
}

namespace {

// Names compare exactly with the trimmed chooser, as the partition dialogs store them.
QVector<double> zeroChosen(QVector<double> amounts, const QStringList& names,
                           const QString& chooserText) {
    // A blank chooser equals every blank name, so it zeroes each share whose account name is
    // empty.
    const QString chosen = chooserText.trimmed();
    for (int i = 0; i < amounts.size(); ++i)
        if (names.value(i) == chosen)
            amounts[i] = 0;
    return amounts;
}

QStringList guarantorNames(const QString& primary, const std::array<QString, 5>& accounts) {
    // Primary first, then accounts 1-5, so name i lines up with amount i, where 0 is the primary.
    QStringList names{primary};
    for (const QString& name : accounts)
        names << name;
    return names;
}

} // namespace

QVector<double> hmoStatementAmounts(const std::optional<MasterRow>& row,
                                    const QString& primaryCompany,
                                    const std::array<QString, 5>& accountNames,
                                    const QString& chooserText) {
    // Six zeros keep the report's column count when the visit has no master row.
    if (!row)
        return QVector<double>(6);
    QVector<double> amounts;
    for (double amount : row->amounts)
        amounts << round2(amount);
    return zeroChosen(amounts, guarantorNames(primaryCompany, accountNames), chooserText);
}

QVector<double> multipleCompanyAmounts(const std::optional<MasterRow>& row,
                                       const std::array<QString, 5>& accountNames,
                                       double primarySlotAmount,
                                       const std::array<QString, 6>& slotAccounts,
                                       const std::array<QString, 6>& transferBoxes,
                                       const QString& chooserText) {
    if (!row)
        return QVector<double>(6);
    // The primary share comes from the slot-3 box, not from the master's primary amount.
    QVector<double> amounts{round2(primarySlotAmount)};
    for (const QString& account : row->accounts) {
        double amount = 0;
        for (int slot : {0, 1, 2, 4, 5})
            if (!account.trimmed().isEmpty() &&
                slotAccounts[slot].trimmed().compare(account.trimmed(), Qt::CaseInsensitive) == 0) {
                amount = r2(transferBoxes[slot]);
                break;
            }
        amounts << amount;
    }
    return zeroChosen(amounts, guarantorNames(row->primaryCompany, accountNames), chooserText);
}

QVector<double> ledgerSlotAmounts(const std::array<QString, 6>& slotCompanies,
                                  const std::array<QString, 6>& slotBoxes,
                                  const QString& chooserText) {
    const QString chosen = chooserText.trimmed();
    QVector<double> amounts;
    for (int slot : kSlotOrder) {
        // A blank chooser also zeroes every slot whose company is empty, not only slot 3.
        if (slotCompanies[slot] == chosen || (slot == 3 && chosen.isEmpty()))
            amounts << 0.0;
        else
            amounts << (slot == 3 ? app::ToDouble(slotBoxes[slot]) : r2(slotBoxes[slot]));
    }
    return amounts;
}

QString ledgerCompany(const QString& company, const QString& chooserText) {
    return chooserText.isEmpty() ? company : chooserText;
}

QStringList perSlotAccounts(const std::array<QString, 6>& accounts, int printedSlot) {
    QStringList result;
    for (int slot : kSlotOrder)
        result << (slot == printedSlot ? QString() : accounts[slot]);
    return result;
}

QVector<double> perSlotAmounts(const std::array<double, 6>& amounts, int printedSlot) {
    QVector<double> result;
    for (int slot : kSlotOrder)
        result << (slot == printedSlot ? 0.0 : amounts[slot]);
    return result;
}

// Slots 0-2 become Company 1-3 and slots 4-5 become Company 4-5, so the companies are numbered
// around the primary slot.
QString perSlotCaption(int slot) {
    const QString name = slot == 3 ? QStringLiteral("Primary Account")
                                   : QStringLiteral("Company %1").arg(slot < 3 ? slot + 1 : slot);
    return QStringLiteral("Summarized Statement Of Accounts (") + name + QLatin1Char(')');
}

} // namespace soa
