/*
 * Table-driven checks of the base conversions from QVariant to text, bool, int and double. Each
 * case runs under a trace naming the variant's type and text, so a failure shows which input
 * broke. The tables fix how each conversion treats invalid variants, typed database nulls, numeric
 * and non-numeric strings, Money values and dates.
 */
#include "base/convert.h"
#include "base/money.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <limits>

using base::Money;

namespace {

// Labels a case for SCOPED_TRACE. An invalid QVariant has a null typeName, so the label falls back
// to "invalid" instead of building a string from a null pointer.
std::string describe(const QVariant& v) {
    return std::string(v.typeName() ? v.typeName() : "invalid") + " " + v.toString().toStdString();
}

TEST(Convert, ToTextWritesLikeCStr) {
    // A null of any type gives empty text. Doubles are written so that 12.0 reads 12 and 0.1 + 0.2
    // reads 0.3 rather than its binary tail. Bools give True and False, Money drops its trailing
    // zeros, and dates and times use month/day/year with a 12-hour clock.
    const struct {
        QVariant value;
        const char* expected;
    } cases[] = {
        {QVariant(), ""},
        {QVariant(QMetaType::fromType<int>()), ""}, // a database null
        {QVariant(QStringLiteral("abc")), "abc"},
        {QVariant(QByteArray("d\xc3\xa9j\xc3\xa0")), "d\xc3\xa9j\xc3\xa0"},
        {QVariant(42), "42"},
        {QVariant(qint64(-9000000000LL)), "-9000000000"},
        {QVariant(12.0), "12"},
        {QVariant(12.5), "12.5"},
        {QVariant(0.1 + 0.2), "0.3"},
        {QVariant(true), "True"},
        {QVariant(false), "False"},
        {QVariant::fromValue(Money::fromString("1234.5")), "1234.5"},
        {QVariant(QDate(2026, 3, 7)), "3/7/2026"},
        {QVariant(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))), "3/7/2026 2:05:09 PM"},
        {QVariant(QTime(0, 30, 0)), "12:30:00 AM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.value));
        EXPECT_EQ(base::toText(c.value).toStdString(), c.expected);
    }
}

TEST(Convert, ToBoolReadsYesNoColumns) {
    // Among numbers only zero is false, so -1 and 2^40 are true. A string is true when it trims to
    // a case-insensitive "true" or parses as a nonzero number. "Y", "yes", empty strings, a zero
    // Money and dates are all false.
    const struct {
        QVariant value;
        bool expected;
    } cases[] = {
        {QVariant(), false},
        {QVariant(QMetaType::fromType<bool>()), false},
        {QVariant(1), true},
        {QVariant(0), false},
        {QVariant(-1), true},
        {QVariant(qint64(1) << 40), true},
        {QVariant(0.0), false},
        {QVariant(0.5), true},
        {QVariant(true), true},
        {QVariant(false), false},
        {QVariant(QStringLiteral("True")), true},
        {QVariant(QStringLiteral("true")), true},
        {QVariant(QStringLiteral(" TRUE ")), true},
        {QVariant(QStringLiteral("False")), false},
        {QVariant(QStringLiteral("1")), true},
        {QVariant(QStringLiteral("-1")), true},
        {QVariant(QStringLiteral("0")), false},
        {QVariant(QStringLiteral("0.00")), false},
        {QVariant(QStringLiteral("Y")), false},
        {QVariant(QStringLiteral("yes")), false},
        {QVariant(QString()), false},
        {QVariant::fromValue(Money()), false},
        {QVariant::fromValue(Money::fromUnits(1)), true},
        {QVariant(QDate(2026, 3, 7)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.value));
        EXPECT_EQ(base::toBool(c.value), c.expected);
    }
}

TEST(Convert, ToIntRoundsLikeCInt) {
    constexpr int maxInt = std::numeric_limits<int>::max();
    constexpr int minInt = std::numeric_limits<int>::min();
    // Fractions round half to even, so 2.5 gives 2, 3.5 gives 4 and a Money of -3.5 gives -4.
    // Values beyond int range clamp to its limits instead of wrapping, so 5000000000 gives the int
    // maximum. After trimming, a string must be wholly numeric, with thousands commas allowed
    // ("2,500" is 2500), or it gives 0.
    const struct {
        QVariant value;
        int expected;
    } cases[] = {
        {QVariant(), 0},
        {QVariant(QMetaType::fromType<double>()), 0},
        {QVariant(QStringLiteral("abc")), 0},
        {QVariant(QStringLiteral("12abc")), 0},
        {QVariant(QString()), 0},
        {QVariant(QStringLiteral(" 42 ")), 42},
        {QVariant(QStringLiteral("2,500")), 2500},
        {QVariant(QStringLiteral("2.5")), 2},
        {QVariant(QStringLiteral("3.5")), 4},
        {QVariant(QStringLiteral("-2.5")), -2},
        {QVariant(2.5), 2},
        {QVariant(2.51), 3},
        {QVariant(-0.4), 0},
        {QVariant(1e12), maxInt},
        {QVariant(-1e12), minInt},
        {QVariant(qint64(5000000000LL)), maxInt},
        {QVariant(std::numeric_limits<quint64>::max()), maxInt},
        {QVariant(true), 1},
        {QVariant::fromValue(Money::fromString("2.5")), 2},
        {QVariant::fromValue(Money::fromString("-3.5")), -4},
        {QVariant(QDate(2026, 3, 7)), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.value));
        EXPECT_EQ(base::toInt(c.value), c.expected);
    }
}

TEST(Convert, ToDoubleTreatsNonNumericAsZero) {
    // Text with any stray character, a null or a date yields 0. Commas are read as thousands
    // separators, and byte arrays parse like strings.
    const struct {
        QVariant value;
        double expected;
    } cases[] = {
        {QVariant(), 0},
        {QVariant(QMetaType::fromType<QString>()), 0},
        {QVariant(QStringLiteral("abc")), 0},
        {QVariant(QStringLiteral("12abc")), 0},
        {QVariant(QStringLiteral("2,500.50")), 2500.5},
        {QVariant(QByteArray("-0.1")), -0.1},
        {QVariant(3), 3},
        {QVariant(1.25), 1.25},
        {QVariant(true), 1},
        {QVariant::fromValue(Money::fromString("1234.5678")), 1234.5678},
        {QVariant(QDate(2026, 3, 7)), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.value));
        // The comparison is exact, so parsing "2,500.50" must land on the same double as the
        // literal 2500.5.
        EXPECT_EQ(base::toDouble(c.value), c.expected);
    }
}

} // namespace
