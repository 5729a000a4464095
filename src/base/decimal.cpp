/*
 * Does exact decimal work on a Decimal held as a sign, a string of decimal digits and a
 * power-of-ten exponent, worth digits × 10^exponent. Values come in from doubles, 64-bit integers
 * or text, are rounded to a count of decimal places, and go back out as a double or a saturated
 * qint64. normalized gives the canonical form the other steps build on: no leading or trailing
 * zeros, and zero as a positive "0" with exponent 0. The type-id tests sort QVariant types for the
 * converters.
 */
#include "base/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace base::detail {

namespace {

// Exponents beyond this are infinite or zero for any double, and keeping them bounded keeps
// the digit strings built from them small.
constexpr int maxExponent = 9999;

void stripLeadingZeros(std::string& digits) {
    // An all-zero or empty string becomes "0".
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        digits = "0";
    else if (first > 0)
        digits.erase(0, first);
}

// Adds one to a string of decimal digits.
void increment(std::string& digits) {
    // Carries from the right: "199" gives "200", and "999" gains a digit as "1000".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

Decimal normalized(Decimal value) {
    stripLeadingZeros(value.digits);
    if (value.digits == "0") {
        value.negative = false;
        value.exponent = 0;
        return value;
    }
    // Trailing zeros move into the exponent: "1200" at exponent -3 (1.2) becomes "12" at exponent
    // -1.
    const auto last = value.digits.find_last_not_of('0');
    value.exponent += static_cast<int>(value.digits.size() - 1 - last);
    value.digits.erase(last + 1);
    return value;
}

Decimal decimalFromDouble(double value) {
    char buffer[64];
    // Precision 14 in scientific form gives 15 significant digits, so 0.1 is written as
    // 1.00000000000000e-01.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string text(buffer, result.ptr);

    Decimal decimal;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        decimal.negative = true;
        ++pos;
    }
    const auto e = text.find('e', pos);
    decimal.digits.clear();
    for (std::size_t i = pos; i < e; ++i) {
        if (text[i] != '.')
            decimal.digits += text[i];
    }
    const int scientific = std::stoi(text.substr(e + 1));
    // The exponent places the last digit: 15 digits and e-01 give -1 - 14 = -15, which normalizing
    // turns into "1" at exponent -1.
    decimal.exponent = scientific - static_cast<int>(decimal.digits.size() - 1);
    return normalized(decimal);
}

Decimal decimalFromInteger(qint64 value, int exponent) {
    Decimal decimal;
    decimal.negative = value < 0;
    // Through unsigned so the most negative value has a magnitude too.
    const quint64 magnitude =
        value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    decimal.digits = std::to_string(magnitude);
    decimal.exponent = exponent;
    return normalized(decimal);
}

Decimal roundDecimal(const Decimal& value, int decimals, Rounding mode) {
    Decimal result;
    result.negative = value.negative;
    // The result keeps exponent -decimals and is not normalized, so its digits count whole units
    // of the last place.
    result.exponent = -decimals;

    const long long shift = static_cast<long long>(value.exponent) + decimals;
    if (shift >= 0) {
        // No digit is dropped: "12" at exponent 1 (120) to 2 places gives "12000" at exponent -2.
        result.digits = value.digits + std::string(static_cast<std::size_t>(shift), '0');
        stripLeadingZeros(result.digits);
        if (result.digits == "0")
            result.negative = false;
        return result;
    }

    const auto size = static_cast<long long>(value.digits.size());
    const long long dropped = -shift;
    if (dropped > size) {
        // Everything dropped is below a tenth of the last kept place.
        result.digits = "0";
        result.negative = false;
        return result;
    }

    std::string kept = value.digits.substr(0, static_cast<std::size_t>(size - dropped));
    const std::string rest = value.digits.substr(static_cast<std::size_t>(size - dropped));

    bool up = false;
    // Anything above a half rounds away from zero in both modes; an exact half rounds away only in
    // HalfAwayFromZero and otherwise to an even last digit. With "125" at exponent -2 (1.25) to 1
    // place, kept is "12" and rest "5": half-even gives 1.2, half-away 1.3.
    if (rest[0] > '5') {
        up = true;
    } else if (rest[0] == '5') {
        const bool exactHalf = rest.find_first_not_of('0', 1) == std::string::npos;
        if (!exactHalf || mode == Rounding::HalfAwayFromZero) {
            up = true;
        } else {
            // When every digit is dropped the kept place counts as an even 0: 0.05 to 1 place
            // gives 0 half-even and 0.1 half-away.
            const char last = kept.empty() ? '0' : kept.back();
            up = (last - '0') % 2 == 1;
        }
    }
    if (kept.empty())
        kept = "0";
    if (up)
        increment(kept);
    stripLeadingZeros(kept);
    result.digits = kept;
    if (result.digits == "0")
        result.negative = false;
    return result;
}

double toDouble(const Decimal& value) {
    // Goes through text so from_chars does the decimal-to-binary rounding: "15" at exponent 2
    // reads as "15e2".
    const std::string text = value.digits + 'e' + std::to_string(value.exponent);
    double result = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on range errors; decide between zero and infinity.
        const long long magnitude =
            static_cast<long long>(value.digits.size()) - 1 + value.exponent;
        result = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    (void)ptr;
    return value.negative ? -result : result;
}

qint64 toInt64Saturated(const Decimal& value) {
    // The exponent is not read: the digits alone are taken as the integer, which is the value when
    // the exponent is 0, as roundDecimal with 0 decimals leaves it. Equal-length digit strings
    // compare as numbers, so anything above 9223372036854775807 saturates.
    constexpr quint64 maxMagnitude = static_cast<quint64>(std::numeric_limits<qint64>::max());
    const std::string limit = std::to_string(maxMagnitude);
    const bool tooBig = value.digits.size() > limit.size() ||
                        (value.digits.size() == limit.size() && value.digits > limit);
    if (tooBig)
        return value.negative ? std::numeric_limits<qint64>::min()
                              : std::numeric_limits<qint64>::max();
    const qint64 magnitude = static_cast<qint64>(std::stoull(value.digits));
    return value.negative ? -magnitude : magnitude;
}

std::optional<Decimal> parseDecimal(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = s.size();

    Decimal decimal;
    decimal.digits.clear();
    // A sign may be followed by blanks: "- 5" reads as -5.
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        decimal.negative = s[i] == u'-';
        ++i;
        while (i < n && s[i].isSpace())
            ++i;
    }

    // A "," stands between groups of three digits ("1,234,567"): one elsewhere makes the text
    // no number, not a larger one ("2,0001,500" is not 20001500).
    bool anyDigit = false;
    bool grouped = false;
    int groupDigits = 0;
    // A comma counts only after a digit, so ",5" is no number.
    while (i < n && (isAsciiDigit(s[i]) || (s[i] == u',' && anyDigit))) {
        if (s[i] == u',') {
            // The first comma may follow one to three digits; each later comma must follow exactly
            // three, and so must the end: "1,234,567" reads, "12345,678" and "1,23" do not.
            if (grouped ? groupDigits != 3 : groupDigits > 3)
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            decimal.digits += static_cast<char>(s[i].unicode());
            anyDigit = true;
            ++groupDigits;
        }
        ++i;
    }
    if (grouped && groupDigits != 3)
        return std::nullopt;
    int fractionDigits = 0;
    // A leading or trailing point is allowed: ".5" reads as 0.5 and "1." as 1.
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && isAsciiDigit(s[i])) {
            decimal.digits += static_cast<char>(s[i].unicode());
            ++fractionDigits;
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit)
        return std::nullopt;

    long long exponent = 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (s[i] == u'-' || s[i] == u'+')) {
            negativeExponent = s[i] == u'-';
            ++i;
        }
        if (i >= n || !isAsciiDigit(s[i]))
            return std::nullopt;
        while (i < n && isAsciiDigit(s[i])) {
            // The exponent is capped at 99990 as it is read, so a long run of digits cannot
            // overflow.
            exponent =
                std::min<long long>(exponent * 10 + (s[i].unicode() - u'0'), maxExponent * 10LL);
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    // Fraction digits lower the exponent: "1.5e3" gives digits "15" at exponent 3 - 1 = 2, which
    // is 1500.
    exponent -= fractionDigits;
    decimal.exponent =
        static_cast<int>(std::clamp<long long>(exponent, -maxExponent * 10LL, maxExponent * 10LL));
    decimal = normalized(decimal);
    // Past these the value is zero or infinite anyway.
    const long long magnitude =
        static_cast<long long>(decimal.digits.size()) - 1 + decimal.exponent;
    // A leading digit below 10^-9999 resets the value to a default Decimal; one above 10^9999
    // keeps its digits but is brought down to that place.
    if (magnitude < -maxExponent) {
        decimal = Decimal();
    } else if (magnitude > maxExponent) {
        decimal.exponent = maxExponent - static_cast<int>(decimal.digits.size() - 1);
    }
    return decimal;
}

// The integer type ids, character types included, that the converters read as numbers.
bool isIntegerType(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloatType(int typeId) {
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

} // namespace base::detail
