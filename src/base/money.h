#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <iosfwd>

namespace base {

// An exact amount held as a count of ten-thousandths, the scale of SQL Server's money type, so
// sums of stored amounts never pick up binary fractions.
class Money {
public:
    static constexpr qint64 unitsPerWhole = 10000;

    constexpr Money() = default;

    static constexpr Money fromUnits(qint64 units) {
        Money m;
        m.m_units = units;
        return m;
    }
    // Rounded half to even to 4 places, decided on the value's 15-digit decimal text.
    static Money fromDouble(double value);
    // Exact; text that is not numeric reads as 0.
    static Money fromString(const QString& text);
    // Null, empty and non-numeric values read as 0.
    static Money fromVariant(const QVariant& value);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const;
    // "1234.50": two decimals, no grouping, rounded half away from zero like Format.
    QString toString() const;
    // "1234.5000": the full stored precision.
    QString toFixed4() const;

    constexpr bool isZero() const { return m_units == 0; }
    constexpr Money abs() const { return fromUnits(m_units < 0 ? -m_units : m_units); }
    Money roundTo(int decimals) const;
    Money roundHalfAwayFromZero(int decimals) const;

    constexpr Money operator-() const { return fromUnits(-m_units); }
    constexpr Money operator+(Money other) const { return fromUnits(m_units + other.m_units); }
    constexpr Money operator-(Money other) const { return fromUnits(m_units - other.m_units); }
    constexpr Money& operator+=(Money other) {
        m_units += other.m_units;
        return *this;
    }
    constexpr Money& operator-=(Money other) {
        m_units -= other.m_units;
        return *this;
    }
    // Exact product/quotient with the rate's decimal value, rounded half to even to 4 places.
    // Dividing by zero (or by a non-finite rate) gives 0.
    Money operator*(double rate) const;
    Money operator/(double divisor) const;
    friend Money operator*(double rate, Money amount) { return amount * rate; }

    constexpr auto operator<=>(const Money&) const = default;

private:
    qint64 m_units = 0;
};

std::ostream& operator<<(std::ostream& out, const Money& value);

// A payer's share as it is kept: whole centavos, half away from zero as the amount formats
// print it, so that what a clerk types is what is stored and printed.
Money shareInCentavos(Money typed);

} // namespace base

Q_DECLARE_METATYPE(base::Money)
