/*
 * Pure helpers pick a statement layout and turn the workspace's displayed texts into the figures
 * and strings a statement prints. The slot helpers walk kSlotOrder, kLaterSlots, kVisitLaterSlots,
 * slotOrder() or pairedSlots(). Most give 0 to the slot whose name equals the trimmed
 * account-chooser text, and r2 or currencyValue turns the rest into amounts. Which texts are
 * trimmed, exact or case-insensitive differs from helper to helper.
 */
#include "soa/statement_rules.h"

#include "app/text_helpers.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"

#include <algorithm>

namespace soa {

QVector<int> StatementInputs::slotOrder() const {
    // An empty remembered order falls back to 3, 0, 1, 2, 4, 5.
    return rememberedOrder.isEmpty() ? QVector<int>(kSlotOrder.begin(), kSlotOrder.end())
                                     : rememberedOrder;
}

QString StatementInputs::rememberedName(int slot) const {
    // With the default order slot 0 sits at position 1, so its name is slotCompanyNames[1]. A slot
    // not in the order, or a list too short, gives "".
    const int i = int(slotOrder().indexOf(slot));
    return i < 0 ? QString() : slotCompanyNames.value(i);
}

SummaryRule summaryRule(int activateDefaultSOAPHIC, bool soaColumnar, const QString& client,
                        const QString& firstSlotAccount) {
    // The PHIC default outranks columnar and client alike.
    if (activateDefaultSOAPHIC == 1)
        return SummaryRule::PHICSummarySplit;
    // Blanks count as an account: the test is on the untrimmed text.
    const bool firstSlot = !firstSlotAccount.isEmpty();
    if (soaColumnar) {
        if (client == u"GUTE")
            return SummaryRule::MultipleCompany;
        return firstSlot ? SummaryRule::TabularMultiple : SummaryRule::Tabular;
    }
    if (client == u"NIKO")
        return SummaryRule::PHICSummary;
    return firstSlot ? SummaryRule::DepartmentalMultiple : SummaryRule::Departmental;
}

bool printsSecondHMO(SummaryRule rule, const QString& client) {
    const bool tabular = rule == SummaryRule::MultipleCompany ||
                         rule == SummaryRule::TabularMultiple || rule == SummaryRule::Tabular;
    // The two PHIC layouts and the departmental ones never add the second HMO.
    return tabular && client == u"TOXA";
}

bool barAsksLetterhead(const QString& client, int index) {
    return client == u"PRV" && index != 0 && index != 4;
}

QString printerTwin(const QString& printerName, const QString& file) {
    // Exact, case-sensitive match on one printer name; any other printer keeps the file name.
    return printerName == u"hp LaserJet 1320" ? QStringLiteral("HP_") + file : file;
}

QVariant ledgerCreditLimit(const QString& remark, const QString& creditLimit) {
    // A remark such as " open " gives the integer 999; any other remark gives the credit limit as
    // a double.
    if (remark.trimmed().toUpper() == u"OPEN")
        return 999;
    return app::ToDouble(creditLimit);
}

QString companyWithSecond(const QString& company, const QString& secondCompany) {
    // Only an empty second company is left out; a blank one still adds the slash: "A" and "B" give
    // "A/B".
    return secondCompany.isEmpty() ? company : company + QLatin1Char('/') + secondCompany;
}

QString statementRemark(const QString& client, const QString& remark, const QString& package) {
    QString result = remark.trimmed();
    // Only these two clients add the package. For example, " x " with package "P" gives "x; P",
    // and other clients get only the trimmed remark.
    if (client == u"XAN" || client == u"TIRANO") {
        if (result.isEmpty())
            result = package;
        else if (!package.isEmpty())
            result += QStringLiteral("; ") + package;
    }
    return result;
}

double r2(const QString& text) {
    // Format leaves text that is not a number as it is; Val then reads its leading number.
    if (const auto number = base::parseNumber(text))
        return base::leadingNumber(base::formatNumber(*number, QStringLiteral("0.00")));
    return base::leadingNumber(text);
}

double currencyValue(const QString& text) {
    return base::leadingNumber(base::generalNumber(app::ToCurrency(text).toDouble()));
}

QString roomRateFormatted(const QString& text) {
    if (const auto number = base::parseNumber(text))
        return base::formatNumber(*number, QStringLiteral("#,##0.00"));
    return text;
}

QString generalDateTime(const QDateTime& value) {
    return base::formatDateTime(value, QStringLiteral("General Date"));
}

QVector<double> tabularShares(const StatementInputs& in, double hmoAmount) {
    // 0 for the slot whose name is the account chosen in the list (exact).
    const QString chosen = in.accountList.trimmed();
    QVector<double> shares;
    for (const int slot : kSlotOrder) {
        // Slot 3 uses its own company box, and the others use their remembered names.
        const QString name = slot == 3 ? in.slotCompany[3] : in.rememberedName(slot);
        shares << (name == chosen ? 0.0 : r2(in.slotAmount[slot]));
    }
    if (hmoAmount != 0)
        shares[0] = 0;
    return shares;
}

bool hasLaterSlots(const StatementInputs& in) {
    return std::any_of(kLaterSlots.begin(), kLaterSlots.end(),
                       [&in](int slot) { return in.rememberedOrder.contains(slot); });
}

QVector<double> tabularLaterShares(const StatementInputs& in) {
    const QString chosen = in.accountList.trimmed();
    QVector<double> shares;
    for (const int slot : kLaterSlots)
        shares << (in.slotCompany[slot] == chosen ? 0.0 : r2(in.slotAmount[slot]));
    return shares;
}

QVector<double> multipleCompanyShares(const StatementInputs& in) {
    QVector<double> shares;
    for (const int slot : in.slotOrder())
        shares << (slot == in.primarySlot ? 0.0 : currencyValue(in.slotAmount[slot]));
    return shares;
}

bool hasLaterPayers(const StatementInputs& in) {
    return std::any_of(kVisitLaterSlots.begin(), kVisitLaterSlots.end(),
                       [&in](int slot) { return !in.slotAccount[slot].trimmed().isEmpty(); });
}

QVector<double> laterPayerAmounts(const StatementInputs& in) {
    QVector<double> amounts;
    for (const int slot : kVisitLaterSlots)
        amounts << (in.slotCompany[slot] == in.accountList.trimmed() ? 0.0
                                                                     : r2(in.slotAmount[slot]));
    return amounts;
}

QVector<PayerShare> otherPayers(const StatementInputs& in, const QString& ownAccount) {
    QVector<PayerShare> payers;
    for (const int slot : in.slotOrder()) {
        const QString account = in.slotAccount[slot].trimmed();
        // Blank accounts and the own account (trimmed, any case) are skipped, so duplicates of it
        // never list as other payers.
        if (!account.isEmpty() && account.compare(ownAccount.trimmed(), Qt::CaseInsensitive) != 0)
            payers.push_back({in.slotCompany[slot], r2(in.slotAmount[slot])});
    }
    return payers;
}

QVector<double> detailedHMOAmounts(const StatementInputs& in) {
    const QString chosen = in.accountList.trimmed();
    QVector<double> amounts;
    for (const int slot : in.pairedSlots())
        amounts << (in.rememberedName(slot) == chosen ? 0.0 : r2(in.slotAmount[slot]));
    return amounts;
}

DepartmentTemplate departmentTemplate(const QString& printerName) {
    // The same exact printer test as the twins, but a template of another name.
    if (printerName == u"hp LaserJet 1320")
        return {QStringLiteral("HP_SOA_ByDepartment_Specific.rpt"), false};
    return {QStringLiteral("SOAPatientsLedgerByDepartment_Specific_new.rpt"), true};
}

QString StatementInputs::nameAsTyped() const {
    // For example, "Cruz", "Ana" and "" give "Cruz, Ana " with the trailing space kept.
    return nameBoxes[0] + QStringLiteral(", ") + nameBoxes[1] + QLatin1Char(' ') + nameBoxes[2];
}

} // namespace soa

namespace soa {

QString guaranteeText(const QString& creditLimit) {
    const base::Money limit = app::ToCurrency(creditLimit);
    // A zero limit, which includes one that cannot be read, prints as an empty guarantee.
    return limit.isZero() ? QString() : base::formatNumber(limit, QStringLiteral("#,##0.00"));
}

QString accountsText(const SlotTexts& slotCompany) {
    QString text;
    // The second generation's in-patient primary slot, the last, never counts.
    for (int slot = 0; slot + 1 < kSlotCount; ++slot)
        if (const QString name = slotCompany[slot].trimmed(); !name.isEmpty())
            text += name + QLatin1Char(';');
    return text;
}

QString withBillingFallback(const QString& discharge, const QString& billing) {
    return discharge.trimmed().isEmpty() ? billing : discharge;
}

QVector<double> hmoDepartmentalAmounts(const StatementInputs& in) {
    const QString chosen = in.accountList.trimmed();
    QVector<double> amounts;
    for (int slot : kSlotOrder) {
        if (in.slotCompany[slot] == chosen)
            amounts << 0.0;
        else if (slot == 3)
            amounts << base::parseNumber(in.slotAmount[slot]).value_or(0.0);
        else
            amounts << r2(in.slotAmount[slot]);
    }
    return amounts;
}

QString hmoDepartmentalAccount(const StatementInputs& in) {
    // The test is on the untrimmed text, so a blank chooser text is returned as it is.
    return in.accountList.isEmpty() ? in.company : in.accountList;
}

} // namespace soa
