#include "base/typed_amount.h"

#include "base/decimal.h"

namespace base {

Money largestAmount() {
    return Money::fromUnits(999'999'999'99LL * (Money::unitsPerWhole / 100));
}

std::optional<Money> parseAmount(const QString& text, const AmountRule& rule) {
    if (rule.blankIsZero && text.trimmed().isEmpty())
        return Money();
    // The shape of a number is read in one place; a clerk types no exponent.
    const std::optional<detail::Decimal> number =
        text.contains(u'e', Qt::CaseInsensitive) ? std::nullopt : detail::parseDecimal(text);
    // Zeros after the decimals do not count: the digits read have none at their end.
    if (!number || -number->exponent > rule.decimals)
        return std::nullopt;
    // Money saturates what it cannot hold, which is past the largest amount too.
    const Money amount = Money::fromString(text);
    if (amount.abs() > largestAmount() || (!rule.negative && amount < Money()))
        return std::nullopt;
    return amount;
}

QString amountRefusedMessage() {
    return QStringLiteral("Please check the amount entered!");
}

bool fitsColumn(const QString& text, int length) {
    return text.size() <= length;
}

QString tooLongMessage(const QString& caption, int length) {
    return caption + QStringLiteral(" takes at most ") + QString::number(length) +
           QStringLiteral(" characters.");
}

} // namespace base
