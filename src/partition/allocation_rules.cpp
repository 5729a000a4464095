/*
 * Turns grid cells and box texts into amounts, works out the partition boxes and each line's
 * excess, and judges a line against what another account already allocated. Every function is
 * static and keeps no state: callers pass cell texts or sums and get back a verdict, a flag or
 * display text. Most sums read their texts through app::ToCurrency into base::Money and go back
 * out through shownAmount; loadedHospitalExcess and the numbers inside checkLine work in double
 * instead. The store feeds checkLine and remainingAmount with the other account's row, and the
 * save gate runs before any line is weighed.
 */
#include "partition/allocation_rules.h"

#include "app/text_helpers.h"
#include "base/numbers.h"
#include "base/typed_amount.h"

namespace partition {

using base::Money;

namespace {

// Starts from the first cell and takes off each of the others in turn; with no less cells the
// amount comes back unchanged. Example: "1,500.00" less "200.00" and "300.50" is 999.50.
Money difference(const QString& amountCell, const QVector<QString>& lessCells) {
    Money result = app::ToCurrency(amountCell);
    for (const QString& cell : lessCells)
        result -= app::ToCurrency(cell);
    return result;
}

} // namespace

// The double and Money overloads share one pattern, so both kinds of amount show alike.
QString AllocationRules::shownAmount(double amount) {
    return base::formatNumber(amount, QStringLiteral("#,##0.00"));
}

QString AllocationRules::shownAmount(Money amount) {
    return base::formatNumber(amount, QStringLiteral("#,##0.00"));
}

// shareValue uses this text to bring a cell to two decimals before turning it back into a number.
QString AllocationRules::sentAmount(Money amount) {
    return base::formatNumber(amount, QStringLiteral("0.00"));
}

// Goes through double; remainingAmount uses it for the value the save stores.
QString AllocationRules::plainText(Money amount) {
    return base::generalNumber(amount.toDouble());
}

// Codes "1" to "4" pick a named category; any other text falls back to the generic revenue title.
QString AllocationRules::categoryTitle(const QString& medicareType) {
    if (medicareType == QLatin1String("1"))
        return QStringLiteral("ROOM AND BOARD");
    if (medicareType == QLatin1String("2"))
        return QStringLiteral("DRUGS AND MEDICINES");
    if (medicareType == QLatin1String("3"))
        return QStringLiteral("LAB/X-RAY/OTHERS");
    if (medicareType == QLatin1String("4"))
        return QStringLiteral("OPERATING ROOM");
    return QStringLiteral("REVENUE CHARGES");
}

// Subtracts in double. Example: amount 1000, discount 100, PHIC 200 and share "300.00" give
// "400.00".
QString AllocationRules::loadedHospitalExcess(double amount, double discount, double phic,
                                              const QString& shareCell) {
    return shownAmount(amount - discount - phic - app::ToCurrency(shareCell).toDouble());
}

// The same computation as applyAllShare, so an edited line and an Apply All line show the same
// figure for the same cells.
QString AllocationRules::excessAfterEdit(const QString& amountCell,
                                         const QVector<QString>& lessCells) {
    return shownAmount(difference(amountCell, lessCells));
}

QString AllocationRules::applyAllShare(const QString& amountCell,
                                       const QVector<QString>& lessCells) {
    return shownAmount(difference(amountCell, lessCells));
}

// Cell to Money, to "0.00" text, to a number. Example: "1,234.5" becomes "1234.50" and then
// 1234.5.
double AllocationRules::shareValue(const QString& shareCell) {
    return base::toNumber(sentAmount(app::ToCurrency(shareCell)));
}

// Without another allocation the line passes. When the other account left a positive excess and
// took a nonzero HMO share, this share is weighed against that excess. Example: excess 500 and
// share 500 passes; share 300 leaves 200 and asks; share 600 leaves -100 and is refused as
// over-allocated. Otherwise an excess of 0 is refused as exhausted, a positive one passes, and a
// negative one gives Neither.
AllocationRules::Verdict AllocationRules::checkLine(const std::optional<OtherAllocation>& other,
                                                    double share) {
    if (!other)
        return Verdict::Pass;
    const double left = base::toNumber(other->excessHMO.toString());
    if (left > 0 && other->hmo != 0) {
        const double rest = left - share;
        if (rest == 0)
            return Verdict::Pass;
        return rest > 0 ? Verdict::Ask : Verdict::RefuseOverAllocated;
    }
    if (left == 0)
        return Verdict::RefuseExhausted;
    return left > 0 ? Verdict::Pass : Verdict::Neither;
}

// With no other allocation the line's own excess cell is stored. Otherwise the other account's
// excess less this share is stored. Example: 800 less "300.00" gives "500".
QString AllocationRules::remainingAmount(const std::optional<OtherAllocation>& other,
                                         const QString& excessCell, const QString& shareCell) {
    if (!other)
        return plainText(app::ToCurrency(excessCell));
    return plainText(Money::fromVariant(other->excessHMO) - app::ToCurrency(shareCell));
}

// The shares go to the primary boxes, and whatever each bill leaves goes to the secondary boxes.
// Example: hospital bill "10,000.00" with 6000 in shares gives a secondary HB of "4,000.00".
AllocationRules::Totals AllocationRules::computeTotals(Money hospitalShares, Money feeShares,
                                                       const QString& hospitalBill,
                                                       const QString& profFee) {
    Totals t;
    t.hmoAmount = shownAmount(hospitalShares + feeShares);
    t.primaryHB = shownAmount(hospitalShares);
    t.primaryPF = shownAmount(feeShares);
    t.secondaryHB = shownAmount(app::ToCurrency(hospitalBill) - hospitalShares);
    t.secondaryPF = shownAmount(app::ToCurrency(profFee) - feeShares);
    // The shown, rounded figures add up to the shown total.
    t.excess = shownAmount(app::ToCurrency(t.secondaryHB) + app::ToCurrency(t.secondaryPF));
    return t;
}

// The roles are swapped. The primary boxes get what the shares leave of each bill, the HMO amount
// is those two figures reread and added, and the shares land in the secondary and excess boxes.
AllocationRules::Totals AllocationRules::computeTotalsPersonal(Money hospitalShares,
                                                               Money feeShares,
                                                               const QString& hospitalBill,
                                                               const QString& profFee) {
    Totals t;
    t.primaryHB = shownAmount(app::ToCurrency(hospitalBill) - hospitalShares);
    t.primaryPF = shownAmount(app::ToCurrency(profFee) - feeShares);
    t.hmoAmount = shownAmount(app::ToCurrency(t.primaryHB) + app::ToCurrency(t.primaryPF));
    t.excess = shownAmount(hospitalShares + feeShares);
    t.secondaryHB = shownAmount(hospitalShares);
    t.secondaryPF = shownAmount(feeShares);
    return t;
}

// Example: "5,000.00" less "3,250.50" gives "1,749.50".
QString AllocationRules::balance(const QString& partitionAmount, const QString& hmoAmount) {
    const Money partition = app::ToCurrency(partitionAmount).roundTo(2);
    const Money hmo = app::ToCurrency(hmoAmount).roundTo(2);
    return shownAmount(partition - hmo);
}

// The checks run in order: first the PERSONAL account, then the itemised total against the first
// payer slot whose company equals the account name exactly, and last the HMO total against the
// partition amount when the gate is on. When no slot carries the name, the amount check is
// skipped.
AllocationRules::SaveGate
AllocationRules::saveGate(const QString& accountName, const QVector<SlotAmount>& payers,
                          const QString& itemisedTotal, const QString& hmoTotal,
                          const QString& partitionAmount, bool overPartitionGate) {
    if (accountName == QLatin1String("PERSONAL"))
        return SaveGate::PersonalAccount;
    for (const SlotAmount& slot : payers)
        if (slot.company == accountName) {
            if (app::ToCurrency(itemisedTotal) != Money::fromDouble(slot.amount))
                return SaveGate::NotTheAllocatedAmount;
            // Only the first matching slot is weighed; later slots with the same company are never
            // compared.
            break;
        }
    if (overPartitionGate && app::ToCurrency(hmoTotal) > app::ToCurrency(partitionAmount))
        return SaveGate::OverPartition;
    return SaveGate::Pass;
}

// Rounding the running total after every cell lets small amounts vanish. Example: "0.50" then
// "0.50" gives 0.5, which rounds to 0, then 0.5 again, which rounds to 0, so the grid counts as
// clear. An empty list is clear as well.
bool AllocationRules::applyAllClear(const QVector<QString>& shareCells) {
    Money total;
    for (const QString& cell : shareCells)
        total =
            Money::fromDouble(base::roundHalfEven((total + app::ToCurrency(cell)).toDouble(), 0));
    return total.isZero();
}

QString AllocationRules::withoutMarks(const QString& description) {
    // remove() changes the string it is called on, so it works on a copy.
    QString text = description;
    return text.remove(QStringLiteral(">>"));
}

// Each box comes straight from the column sums; only the total excess also adds the incremental
// text read as an amount.
AllocationRules::AccountTotals
AllocationRules::computeTotalsTwoAccounts(const ColumnSums& hospital, const ColumnSums& fees,
                                          const QString& totalIncremental) {
    AccountTotals t;
    t.hmoAmount = shownAmount(hospital.primary + fees.primary);
    t.primaryHB = shownAmount(hospital.primary);
    t.primaryPF = shownAmount(fees.primary);
    t.secondaryHB = shownAmount(hospital.secondary);
    t.secondaryPF = shownAmount(fees.secondary);
    t.excess = shownAmount(hospital.secondary + fees.secondary);
    t.hbExcess = shownAmount(hospital.excess);
    t.pfExcess = shownAmount(fees.excess);
    t.totalExcess = shownAmount(hospital.excess + fees.excess + app::ToCurrency(totalIncremental));
    return t;
}

QString AllocationRules::totalIncremental(const QString& primary, const QString& secondary) {
    return shownAmount(app::ToCurrency(primary) + app::ToCurrency(secondary));
}

std::optional<double> AllocationRules::incrementalValue(const QString& text) {
    const auto amount = base::parseAmount(text, {.blankIsZero = true});
    return amount ? std::optional<double>(amount->toDouble()) : std::nullopt;
}

bool AllocationRules::masterStatementDue(bool multipleTicked, bool directPartition,
                                         bool masterExisted, bool accountChanged,
                                         bool amountChanged) {
    return multipleTicked && (directPartition || masterExisted) &&
           (accountChanged || amountChanged);
}

// The amount is rounded to cents before the zero test, so a cell that rounds to 0.00 is not sent.
bool AllocationRules::sendsHospitalLine(const QString& revenueId, const QString& amountCell) {
    return !revenueId.trimmed().isEmpty() && !app::ToCurrency(amountCell).roundTo(2).isZero();
}

} // namespace partition
