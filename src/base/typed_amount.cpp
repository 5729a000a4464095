#include "base/typed_amount.h"

#include <QRegularExpression>

namespace base {

Money largestAmount() {
    return Money::fromUnits(999'999'999'99LL * (Money::unitsPerWhole / 100));
}

std::optional<Money> parseAmount(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*[-+]?\s*([0-9]{1,3}(,[0-9]{3})+|[0-9]+)?(\.[0-9]*)?\s*$)"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    // A point or a sign alone is not an amount.
    if (!shape.match(text).hasMatch() || !text.contains(digit))
        return std::nullopt;
    // Money saturates what it cannot hold, which is past the largest amount too.
    const Money amount = Money::fromString(QString(text).remove(u','));
    if (amount.abs() > largestAmount())
        return std::nullopt;
    return amount;
}

QString amountRefusedMessage() {
    return QStringLiteral("Please check the amount entered!");
}

} // namespace base
