/*
 * Implements Money arithmetic on a signed count of ten-thousandths, doing every intermediate step
 * in 128-bit integers and clamping back to the qint64 range at the end through saturated. Doubles
 * and text enter through decimal.h's digit-string form, so rounding is decided on decimal digits
 * rather than binary fractions. Rates for * and / become an integer mantissa and a power of ten
 * via rateOf, and scaled or divideHalfEven bring the exact product or quotient back to whole
 * units. Rounding is half to even everywhere except roundHalfAwayFromZero, which toString also
 * uses.
 */
#include "base/money.h"

#include "base/decimal.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace base {

namespace {

using detail::Decimal;
using detail::Rounding;
using Wide = __int128;

// Number of decimal places one unit stands for; it must agree with unitsPerWhole, which is 10^4.
constexpr int scaleDigits = 4;

// Loops rather than calling pow so the result is exact. 10^38 is the largest power of ten that
// fits in __int128, which is why callers refuse steps above 38.
Wide powerOfTen(int exponent) {
    Wide result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// Quotient rounded half to even; denominator > 0.
Wide divideHalfEven(Wide numerator, Wide denominator) {
    // Division truncates toward zero, so the remainder takes the numerator's sign, and comparing
    // twice its size with the denominator finds the half. 25/10 gives 2 (a tie, kept even), 35/10
    // gives 4, and -25/10 gives -2.
    Wide quotient = numerator / denominator;
    const Wide remainder = numerator % denominator;
    const Wide twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

Wide divideHalfAway(Wide numerator, Wide denominator) {
    Wide quotient = numerator / denominator;
    const Wide remainder = numerator % denominator;
    const Wide twice = 2 * (remainder < 0 ? -remainder : remainder);
    // Ties always move away from zero: 25/10 gives 3 and -25/10 gives -3.
    if (twice >= denominator)
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

Money saturated(Wide units) {
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    if (units > max)
        return Money::fromUnits(max);
    if (units < min)
        return Money::fromUnits(min);
    return Money::fromUnits(static_cast<qint64>(units));
}

// roundDecimal leaves exponent -4, so its digits already count units.
Money fromDecimal(const Decimal& value) {
    return Money::fromUnits(
        detail::toInt64Saturated(detail::roundDecimal(value, scaleDigits, Rounding::HalfEven)));
}

// The rate as a signed integer mantissa (at most 15 digits) and a power of ten.
struct Rate {
    Wide mantissa;
    int exponent;
};

Rate rateOf(double value) {
    const Decimal d = detail::decimalFromDouble(value);
    Wide mantissa = 0;
    // There are at most 15 digits, so the mantissa stays far below the 128-bit range.
    for (char c : d.digits)
        mantissa = mantissa * 10 + (c - '0');
    return {d.negative ? -mantissa : mantissa, d.exponent};
}

// Rounds units × 10^exponent half to even to whole units.
Money scaled(Wide units, int exponent) {
    if (exponent >= 0) {
        // Stop once past the qint64 range: the result only needs to show the overflow.
        for (int i = 0; i < exponent && units <= std::numeric_limits<qint64>::max() &&
                        units >= std::numeric_limits<qint64>::min();
             ++i)
            units *= 10;
        return saturated(units);
    }
    // |units| < 1e34, so dividing by 1e35 or more always leaves less than a tenth.
    if (-exponent > 34)
        return Money();
    return saturated(divideHalfEven(units, powerOfTen(-exponent)));
}

} // namespace

Money Money::fromDouble(double value) {
    if (!std::isfinite(value))
        return Money();
    return fromDecimal(detail::decimalFromDouble(value));
}

Money Money::fromString(const QString& text) {
    const auto decimal = detail::parseDecimal(text);
    return decimal ? fromDecimal(*decimal) : Money();
}

Money Money::fromVariant(const QVariant& value) {
    if (value.isNull())
        return Money();
    switch (value.typeId()) {
    case QMetaType::Bool:
        // True counts as one whole, which is 10000 units.
        return fromUnits(value.toBool() ? unitsPerWhole : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        // Widening before the multiply keeps large integers from overflowing before saturated
        // clamps them.
        return saturated(Wide(value.toLongLong()) * unitsPerWhole);
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return saturated(Wide(value.toULongLong()) * unitsPerWhole);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return fromString(value.toString());
    default:
        if (value.metaType() == QMetaType::fromType<Money>())
            return value.value<Money>();
        return Money();
    }
}

double Money::toDouble() const {
    return static_cast<double>(m_units) / unitsPerWhole;
}

QString Money::toString() const {
    // Example: 12350 units (1.2350) round to 12400, which is 124 hundredths and shows as "1.24";
    // 12345 units show as "1.23".
    const qint64 hundredths = roundHalfAwayFromZero(2).m_units / 100;
    // Negating through quint64 keeps the magnitude of the qint64 minimum representable; toFixed4
    // does the same.
    const quint64 magnitude =
        hundredths < 0 ? 0 - static_cast<quint64>(hundredths) : static_cast<quint64>(hundredths);
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toFixed4() const {
    const quint64 magnitude =
        m_units < 0 ? 0 - static_cast<quint64>(m_units) : static_cast<quint64>(m_units);
    return QStringLiteral("%1%2.%3")
        .arg(m_units < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / unitsPerWhole)
        .arg(magnitude % unitsPerWhole, 4, 10, QLatin1Char('0'));
}

Money Money::roundTo(int decimals) const {
    if (decimals >= scaleDigits)
        return *this;
    // More than 38 steps would overflow powerOfTen. A step that large exceeds any qint64 amount,
    // so the result is 0.
    if (scaleDigits - decimals > 38)
        return Money();
    const Wide step = powerOfTen(scaleDigits - decimals);
    // Example: roundTo(0) on 25000 units (2.5) divides by 10000 to a tie at 2, which is even,
    // giving 20000 units.
    return saturated(divideHalfEven(m_units, step) * step);
}

Money Money::roundHalfAwayFromZero(int decimals) const {
    if (decimals >= scaleDigits)
        return *this;
    if (scaleDigits - decimals > 38)
        return Money();
    const Wide step = powerOfTen(scaleDigits - decimals);
    return saturated(divideHalfAway(m_units, step) * step);
}

Money Money::operator*(double rate) const {
    if (!std::isfinite(rate))
        return Money();
    const Rate r = rateOf(rate);
    // Example: 10000 units × 0.075 is 10000 × 75 = 750000 at exponent -3, which scaled divides by
    // 1000 to give 750 units.
    return scaled(Wide(m_units) * r.mantissa, r.exponent);
}

Money Money::operator/(double divisor) const {
    if (!std::isfinite(divisor) || divisor == 0.0)
        return Money();
    Rate r = rateOf(divisor);
    // units / (m × 10^e) = units × 10^-e / m; keep the scaled numerator inside 128 bits by
    // dropping the divisor's last digits, which only matters once the result is enormous.
    while (r.exponent < -19 && (r.mantissa >= 10 || r.mantissa <= -10)) {
        r.mantissa = divideHalfEven(r.mantissa, 10);
        ++r.exponent;
    }
    if (r.exponent < -19) // a one-digit divisor below 1e-19: beyond the range for any amount
        return saturated(Wide(m_units) * (r.mantissa < 0 ? -1 : 1) * powerOfTen(19));
    // Example: 10000 units / 0.5 has mantissa 5 and exponent -1, so the numerator is 100000 and
    // the denominator 5, giving 20000 units (2).
    Wide numerator = m_units;
    Wide denominator = r.mantissa;
    if (r.exponent <= 0) {
        numerator *= powerOfTen(-r.exponent);
    } else {
        // A divisor of 1e20 or more leaves less than half a unit of any amount.
        if (r.exponent > 19)
            return Money();
        denominator *= powerOfTen(r.exponent);
    }
    // divideHalfEven needs a positive denominator, so a negative divisor's sign moves to the
    // numerator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return saturated(divideHalfEven(numerator, denominator));
}

std::ostream& operator<<(std::ostream& out, const Money& value) {
    return out << value.toFixed4().toStdString();
}

// Example: a typed 1.2350 is kept as 1.2400, and -1.2350 as -1.2400.
Money shareInCentavos(Money typed) {
    return typed.roundHalfAwayFromZero(2);
}

} // namespace base
