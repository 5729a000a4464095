#include "workspace/charge_rules.h"

#include "app/text_helpers.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "components/code_records.h"
#include "ui/key_filter.h"
#include "workspace/exam_sections.h"

namespace workspace {

namespace {

const QString kMoneyFormat = QStringLiteral("#,##0.00");

// Never returns a signed zero: postedAmountText negates a zero amount to -0.0, and if that formats
// as "-0.00" it is returned as "0.00", so an adjustment of nothing shows no minus.
QString twoDecimals(double value) {
    const QString text = base::formatNumber(value, QStringLiteral("0.00"));
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

} // namespace

bool postsAsCharges(const QString& mode) {
    return mode.toUpper() == updateBillMode();
}

QString postedAmountText(const QString& mode, const QString& amountCell) {
    const double amount = app::ToDouble(amountCell);
    // Example: mode "ADJUST BILL" with cell "150" gives "-150.00", and the same cell under "UPDATE
    // BILL" gives "150.00".
    return twoDecimals(postsAsCharges(mode) ? amount : -amount);
}

// Example for an admission under Update Bill with references "", "X1" and "": the first line draws
// slip S and gets S, the second gets X1 and makes it current, and the third also gets X1.
QString SlipReferences::forLine(const QString& mode, const QString& ownReference) {
    // A visit draws at most one slip, and its own references never become current, so a later line
    // without a reference still gets the drawn slip.
    if (m_rules == EntryRules::Visit) {
        if (ownReference.isEmpty() && m_current.isEmpty())
            m_current = m_draw();
        return postsAsCharges(mode) ? m_current : ownReference;
    }
    if (!ownReference.isEmpty())
        m_current = ownReference;
    else if (m_current.isEmpty())
        m_current = m_draw();
    // Outside Update Bill a line keeps its own reference, even an empty one for which a slip was
    // just drawn; that draw only seeds m_current for the lines after it.
    return postsAsCharges(mode) ? m_current : ownReference;
}

QString prefixedSlip(const QString& slip, const QString& prefix, PrefixPlace place) {
    return place == PrefixPlace::Before ? prefix + slip : slip + prefix;
}

QString lineRoom(const QString& mode, const QString& revenueCode, const QString& ownRoom,
                 const QString& originalRoom, const QString& currentRoom) {
    // Only the RA adjustment returns early, and its own room comes back untrimmed; the other two
    // rooms are trimmed before they are used.
    if (!postsAsCharges(mode) && revenueCode == QLatin1String("RA"))
        return ownRoom;
    const QString original = originalRoom.trimmed();
    return original.isEmpty() ? currentRoom.trimmed() : original;
}

QString doctorVatText(const QString& amountText) {
    const double amount = app::ToDouble(amountText);
    // The net passes through generalNumber text before the tax is taken from it. Example: "1120"
    // gives a net of 1000 and returns "120".
    const double net = app::ToDouble(base::generalNumber(amount / 1.12));
    return base::generalNumber(net * 0.12);
}

QString matchCode(bool switchOn, const QString& key, const std::optional<QVariant>& mapped) {
    // The key is returned when the switch is off, when there is no mapping, or when the mapping is
    // a NULL QVariant.
    if (!switchOn || !mapped || mapped->isNull())
        return key;
    const QString code = mapped->toString();
    return code.isEmpty() ? key : code;
}

QString lineAmountText(const QString& quantity, const QString& price) {
    return base::formatNumber(base::leadingNumber(quantity) * app::ToDouble(price), kMoneyFormat);
}

bool lowersGross(const QString& kind, const QString& ledgerGroup) {
    // Kind "C" lowers the gross in any ledger group. Kind "P" in group "F", and every other kind,
    // adds to it.
    return kind == QLatin1String("C") ||
           (kind == QLatin1String("P") && ledgerGroup != QLatin1String("F"));
}

QString grossTotalText(const std::vector<EntryLine>& lines) {
    base::Money total;
    // Each amount cell is converted to Money once, and the sum stays in Money. Example: amounts
    // 100 (kind blank) and 30 (kind "C") give "70.00".
    for (const EntryLine& line : lines) {
        const base::Money amount = base::Money::fromDouble(app::ToDouble(line[colAmount]));
        if (lowersGross(line[colKind], line[colLedgerGroup]))
            total -= amount;
        else
            total += amount;
    }
    return base::formatNumber(total, kMoneyFormat);
}

NextCell nextEntryCell(const ColumnLocks& locks, int row, int column, int lastRow) {
    for (int c = column + 1; c < entryColumnCount; ++c) {
        if (!locks[c])
            return {row, c, false};
    }
    // If no column after this one is open on the last row, the cursor stays where it is and
    // limitReached tells the caller.
    if (row >= lastRow)
        return {row, column, true};
    // The scan starts at 1 because column 0 is the grid's fixed column.
    for (int c = 1; c < entryColumnCount; ++c) {
        if (!locks[c])
            return {row + 1, c, false};
    }
    // If every column is locked, the cursor still moves down a row and keeps its column.
    return {row + 1, column, false};
}

ColumnLocks initialEntryLocks(bool reqDocLocked) {
    // Locks Description, Price, WithItems through PickedRest, Package and LineRoom. Dept. Code,
    // Item Code, Doc. Num, Quantity and Amount start open, and RequestDoc follows the argument.
    ColumnLocks locks{};
    for (int c : {4, 5, 8, 9, 10, 11, 12, 13, 14, 16, 17})
        locks[c] = true;
    locks[colRequestDoc] = reqDocLocked;
    return locks;
}

DeptCodeRule deptCodeRule(const QString& withItems, const QString& drCr, const QString& revenueId,
                          const QString& clientCode, EntryRules rules, bool emptyWithItemsByKind) {
    const bool visit = rules == EntryRules::Visit;
    // A nullopt lock leaves that column's lock as it was. The default rule changes nothing and
    // moves the cursor to Item Code.
    DeptCodeRule rule;
    if (withItems.isEmpty() && !emptyWithItemsByKind)
        return rule;
    if (withItems == QLatin1String("Y")) {
        rule.lockPrice = false;
        rule.lockItemCode = false;
    } else if (drCr == QLatin1String("P")) {
        if (visit)
            rule.lockPrice = false;
        rule.lockItemCode = false;
    } else if (IsExamSection(revenueId)) {
        rule.lockPrice = true;
        rule.lockItemCode = false;
    } else {
        // Only an admission's RA department with this one client code takes its price from the
        // room rate and locks Amount.
        if (!visit && revenueId == QLatin1String("RA") && clientCode == QLatin1String("ZUMA")) {
            rule.priceFromRoomRate = true;
            rule.lockAmount = true;
        }
        // This last branch opens Price, locks Item Code and sends the cursor past Item Code to
        // Doc. Num.
        rule.lockPrice = false;
        rule.lockItemCode = true;
        rule.nextColumn = colDocNum;
    }
    return rule;
}

DocNumRule docNumRule(const QString& withItems, const QString& revenueId, const QString& lineCode,
                      EntryRules rules, bool noValueItemised) {
    if (rules == EntryRules::Visit) {
        if (withItems != QLatin1String("Y") && IsExamSection(revenueId))
            return {true, colQuantity};
        // A doctor's fee is typed as its amount: price times quantity would leave it at 0.00.
        if (lineCode == QLatin1String("MD"))
            return {false, colAmount};
        return {false, colPrice};
    }
    // An empty WithItems counts as itemised only when noValueItemised is set, which is the
    // default. Otherwise an empty value goes on to the exam and doctor checks.
    if (withItems == QLatin1String("Y") || (noValueItemised && withItems.isEmpty()))
        return {false, colPrice};
    if (IsExamSection(revenueId))
        return {true, colQuantity};
    // An admission's doctor line gets both fields empty, so Price's lock and the cursor are left
    // to the caller.
    if (lineCode == QLatin1String("MD"))
        return {};
    return {false, colPrice};
}

double roomClassPrice(const QString& roomClassId, const components::RatedItem& item) {
    static const QString classes = QStringLiteral("ABCDEFGH");
    // The class must be exactly one capital letter from A to H; "c", "AB" or an empty id gives 0.
    if (roomClassId.size() != 1 || !classes.contains(roomClassId))
        return 0;
    const base::Money rates[] = {item.RateA, item.RateB, item.RateC, item.RateD,
                                 item.RateE, item.RateF, item.RateG, item.RateH};
    const base::Money rate = rates[classes.indexOf(roomClassId)];
    // Formatting with "#####.00" and reading the leading number back rounds the rate to two
    // decimals as a double.
    return base::leadingNumber(base::formatNumber(rate, QStringLiteral("#####.00")));
}

AdjustPick adjustPick(const QString& lineCode, const QString& refnum, qint32 quantity,
                      const base::Money& amount, EntryRules rules) {
    AdjustPick pick;
    // A payment line (FP or PY) whose reference starts with "OR" is refused before any other
    // check.
    if (refnum.startsWith(QLatin1String("OR")) &&
        (lineCode == QLatin1String("FP") || lineCode == QLatin1String("PY"))) {
        pick.refusal = AdjustPick::Refusal::Payment;
        return pick;
    }
    if (quantity < 0 && rules == EntryRules::Admission) {
        pick.refusal = AdjustPick::Refusal::Cancellation;
        return pick;
    }
    // The unit price is the amount divided by the quantity, with a zero quantity dividing by 1.
    // Example: 100.00 over 3 gives price "33.33", and cancellationAmountText later evens out the
    // rounding.
    pick.price = base::formatNumber(amount / double(quantity == 0 ? 1 : quantity), kMoneyFormat);
    pick.quantity = QString::number(quantity);
    pick.amount = base::formatNumber(amount, kMoneyFormat);
    return pick;
}

DoctorPrice doctorPrice(const QString& doctorCode, const base::Money& anesthesiologyFee,
                        const base::Money& surgicalFee) {
    // The S test runs first. Any code starting with neither S nor A leaves Price alone and asks
    // the caller to clear Quantity.
    if (doctorCode.startsWith(QLatin1Char('S')))
        return {base::formatNumber(surgicalFee, QStringLiteral("0.00")), false};
    if (doctorCode.startsWith(QLatin1Char('A')))
        return {base::formatNumber(anesthesiologyFee, QStringLiteral("0.00")), false};
    return {std::nullopt, true};
}

bool IsDuplicateEntry(const std::vector<EntryLine>& lines, int skipIndex, const QString& revenueId,
                      const QString& itemId) {
    for (int i = 0; i < int(lines.size()); ++i) {
        if (i != skipIndex && lines[i][colDeptCode] == revenueId && lines[i][colItemCode] == itemId)
            return true;
    }
    return false;
}

std::optional<AmountFault> ValidateEntryAmounts(const std::vector<EntryLine>& lines) {
    for (int i = 0; i < int(lines.size()); ++i) {
        const EntryLine& line = lines[i];
        if (line[colDeptCode].isEmpty())
            continue;
        // The amount is rounded to two decimals before the tests, so 0.004 and -0.004 both count
        // as no amount. The loop stops at the first faulty line.
        const double amount = app::ToDouble(twoDecimals(app::ToDouble(line[colAmount])));
        // A doctor's fee is no exception: a fee of 0.00 is one whose amount was never typed.
        if (amount == 0)
            return AmountFault{i, QStringLiteral("Enter the AMOUNT for the exam ") +
                                      line[colItemCode] + QLatin1Char('.')};
        if (amount < 0)
            return AmountFault{
                i, QStringLiteral("You are not allowed to enter a negative amount for the exam.") +
                       line[colItemCode] + QLatin1Char('.')};
    }
    return std::nullopt;
}

bool quantityWithinPosted(const QString& typed, const QString& posted) {
    return base::leadingNumber(typed) <= base::leadingNumber(posted);
}

base::Money largestLineAmount() {
    return base::Money::fromString(QStringLiteral("9999999.99"));
}

bool lineAmountFits(const QString& quantity, const QString& price) {
    const double amount = base::leadingNumber(quantity) * app::ToDouble(price);
    // abs() bounds a negative line the same way. Example: 1000000 times 10 is too large, while
    // 999999.99 times 1 fits.
    return base::Money::fromDouble(amount).abs() <= largestLineAmount();
}

QString lineTooLargeMessage() {
    return QStringLiteral("A line's amount cannot be more than ") +
           base::formatNumber(largestLineAmount(), kMoneyFormat) + QLatin1Char('.');
}

std::optional<base::Money> entryAmount(const QString& text) {
    return base::parseAmount(text, {.blankIsZero = true});
}

std::optional<base::Money> entryQuantity(const QString& text) {
    return base::parseAmount(text, {.negative = false});
}

QString pickedRestCell(qint32 quantity, const base::Money& amount) {
    // The quantity and the amount (to four decimals) are separated by one space, which is the
    // separator pickedRestQuantity and cancellationAmountText split on.
    return QString::number(quantity) + QLatin1Char(' ') + amount.toFixed4();
}

QString pickedRestQuantity(const QString& restCell) {
    return restCell.section(QLatin1Char(' '), 0, 0);
}

QString cancellationAmountText(const QString& quantity, const QString& price,
                               const QString& restCell) {
    const QString amount = lineAmountText(quantity, price);
    if (restCell.isEmpty())
        return amount;
    const base::Money rest = base::Money::fromString(restCell.section(QLatin1Char(' '), 1, 1));
    const base::Money typed = base::Money::fromDouble(app::ToDouble(amount));
    // Example: 100.00 posted for 3 at a unit price of 33.33. Cancelling all 3 multiplies out to
    // 99.99, but the rest "100.00" is returned; cancelling 1 gives "33.33".
    if (base::leadingNumber(quantity) >= base::leadingNumber(pickedRestQuantity(restCell)) ||
        typed > rest)
        return base::formatNumber(rest, kMoneyFormat);
    return amount;
}

QString hourlyRateCaption(double rate, const QString& hours, double amount) {
    return QStringLiteral("ROOM => Hourly Rate: ") +
           base::formatNumber(rate, QStringLiteral("###,###,##0.00")) +
           QStringLiteral(" | Hours: ") + hours + QStringLiteral(" | Amount: ") +
           base::formatNumber(amount, QStringLiteral("###,##0.00"));
}

QString filterEntryKey(int filter, const QString& key) {
    // A dropped key comes back as an empty string through value_or. Any filter other than 1 or 2
    // passes the key through unchanged.
    if (filter == 1)
        return ui::filteredText(ui::KeyRules().upperCased(), key).value_or(QString());
    if (filter == 2)
        return ui::filteredText(ui::KeyRules().only(ui::amountKeys()), key).value_or(QString());
    return key;
}

} // namespace workspace
