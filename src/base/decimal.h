#pragma once

// Exact decimal arithmetic on digit strings, shared by the number, money and format helpers so
// they all round the same way. Internal to base.

#include <QString>

#include <optional>
#include <string>

namespace base::detail {

// digits × 10^exponent; digits has no leading zeros ("0" for zero, never negative zero).
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int exponent = 0;

    bool isZero() const { return digits == "0"; }
};

enum class Rounding { HalfEven, HalfAwayFromZero };

// The value as the 15-significant-digit text BASIC shows for a double; rounding decisions are
// taken on this text so 2.345 is a tie even though its binary value is slightly below it.
// Requires a finite value.
Decimal decimalFromDouble(double value);

Decimal decimalFromInteger(qint64 value, int exponent);

// Rounds to `decimals` places (negative rounds to tens, hundreds...). The result has
// exponent == -decimals, so its digits count units of the last kept place.
Decimal roundDecimal(const Decimal& value, int decimals, Rounding mode);

// Nearest double; infinite when out of range.
double toDouble(const Decimal& value);

// Whole-number value of a Decimal with exponent 0, saturated to the qint64 range.
qint64 toInt64Saturated(const Decimal& value);

// Numeric text as the program accepts it: surrounding blanks, a leading sign, "," thousands
// separators in the integer part (every three digits, or none), "." decimal point and an
// optional exponent.
std::optional<Decimal> parseDecimal(const QString& text);

// Drops trailing zeros from the digits, raising the exponent to match.
Decimal normalized(Decimal value);

// QVariant type ids that hold a whole number / a binary fraction.
bool isIntegerType(int typeId);
bool isFloatType(int typeId);

} // namespace base::detail
