#include "base/typed_amount.h"

#include <QRegularExpression>

namespace base {

Money largestAmount() {
    return Money::fromUnits(999'999'999'99LL * (Money::unitsPerWhole / 100));
}

std::optional<Money> parseAmount(const QString& text, const AmountRule& rule) {
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*[-+]?\s*([0-9]{1,3}(,[0-9]{3})+|[0-9]+)?(\.([0-9]*))?\s*$)"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    if (rule.blankIsZero && text.trimmed().isEmpty())
        return Money();
    const QRegularExpressionMatch match = shape.match(text);
    // A point or a sign alone is not an amount.
    if (!match.hasMatch() || !text.contains(digit))
        return std::nullopt;
    QString decimals = match.captured(4);
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    if (decimals.size() > rule.decimals)
        return std::nullopt;
    // Money saturates what it cannot hold, which is past the largest amount too.
    const Money amount = Money::fromString(QString(text).remove(u','));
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
