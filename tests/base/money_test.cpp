/*
 * Checks base::Money, a fixed-point amount counted in units of one ten-thousandth, so 1234.5 is
 * 12345000 units. The tests cover reading text, doubles and variants with half-even rounding and
 * saturation at the 64-bit limits. They also cover exact sums, scaling by a double rate, rounding
 * to chosen places, text output, QVariant transport and comparison, and the whole-centavo share
 * helper.
 */
#include "base/money.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>

#include <limits>

using base::Money;

namespace {

// The largest unit count. Results that overflow clamp here rather than wrapping.
constexpr qint64 maxUnits = std::numeric_limits<qint64>::max();

TEST(Money, ReadsTextExactly) {
    // A fifth decimal rounds half to even on the last kept digit, so 1.23455 goes up to 1.2346
    // while 1.23445 stays at 1.2344. Exponents are accepted, a sign may be followed by spaces, and
    // commas must group by three. Any other stray character, including a currency sign, makes the
    // whole text 0.
    const struct {
        const char* text;
        qint64 units;
    } cases[] = {
        {"1234.5", 12345000},
        {"2,500.00", 25000000},
        {" -12.34 ", -123400},
        {"- 7.5", -75000},
        {"+5", 50000},
        {".5", 5000},
        {"0.1", 1000},
        {"1.23455", 12346},  // tie, odd last digit: up
        {"1.23445", 12344},  // tie, even last digit: stays
        {"1.234451", 12345}, // past the tie
        {"-1.23455", -12346},
        {"1e3", 10000000},
        {"922337203685477.5807", maxUnits},
        {"99999999999999999999", maxUnits},
        // Text that is not numeric counts as 0.
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"12abc", 0},
        {"$12", 0},
        {"1.2.3", 0},
        {"2,0001,500.00", 0},
        {"-", 0},
        {".", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Money::fromString(QString::fromUtf8(c.text)).units(), c.units);
    }
}

// Each double is rounded on its decimal text, so 1.00005 counts as an exact tie and goes to the
// even 1.0000, while 1.00015 goes up to 1.0002. -0.00005 becomes a signless 0, NaN gives 0, and
// 1e30 saturates.
TEST(Money, RoundsDoublesHalfEvenOnTheirDecimalText) {
    const struct {
        double value;
        qint64 units;
    } cases[] = {
        {0.1, 1000},
        {1234.5678, 12345678},
        {1.00005, 10000}, // tie: 0 is even
        {1.00015, 10002}, // tie: 1 is odd
        {-2.50005, -25000},
        {0.000049, 0},
        {-0.00005, 0},
        {1e30, maxUnits},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Money::fromDouble(c.value).units(), c.units);
    }
}

// As doubles, 0.1 + 0.2 differs from 0.3, but the sums match once each value is read into Money. A
// thousand steps of 0.01 likewise land on exactly 10.
TEST(Money, SumsAreExact) {
    EXPECT_EQ(Money::fromDouble(0.1) + Money::fromDouble(0.2), Money::fromDouble(0.3));
    EXPECT_EQ(Money::fromString("0.1") + Money::fromString("0.2"), Money::fromString("0.3"));

    Money total;
    for (int i = 0; i < 1000; ++i)
        total += Money::fromString("0.01");
    EXPECT_EQ(total, Money::fromString("10"));
    total -= Money::fromString("10.01");
    EXPECT_EQ(total, -Money::fromString("0.01"));
    EXPECT_EQ(total.abs(), Money::fromString("0.01"));
}

TEST(Money, MultipliesAndDividesByTheRateDecimalValue) {
    // The rate is read as its decimal text, so 1.15 scales 100 to exactly 115, and the exact
    // product is then rounded half to even at four places. For example, 1234.5678 times 0.12 is
    // 148.148136, which keeps 148.1481. Dividing by zero or scaling by infinity gives 0, and
    // results past the 64-bit range saturate.
    const struct {
        const char* amount;
        char op;
        double rate;
        const char* expected;
    } cases[] = {
        {"1234.5678", '*', 0.12, "148.1481"}, // 148.148136
        {"100", '*', 1.15, "115"},            // 1.15 is 1.149999... in binary
        {"19.99", '*', 3, "59.97"},
        {"1", '*', 0.00005, "0"},      // tie: even
        {"1", '*', 0.00015, "0.0002"}, // tie: odd goes up
        {"0.0003", '*', 0.5, "0.0002"},
        {"-0.0003", '*', 0.5, "-0.0002"},
        {"2", '*', -0.25, "-0.5"},
        {"922337203685477", '*', 100, "922337203685477.5807"}, // saturates
        {"1", '*', std::numeric_limits<double>::infinity(), "0"},
        {"10", '/', 3, "3.3333"},
        {"2", '/', 3, "0.6667"},
        {"100", '/', 0.1, "1000"}, // 0.1 is above 1/10 in binary
        {"0.0001", '/', 2, "0"},   // tie: even
        {"0.0003", '/', 2, "0.0002"},
        {"1", '/', -4, "-0.25"},
        {"1", '/', 1.0 / 3.0, "3"},                // 0.333333333333333
        {"1", '/', 1e-20, "922337203685477.5807"}, // saturates
        {"1", '/', 1e25, "0"},
        {"5", '/', 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + c.op + std::to_string(c.rate));
        const Money amount = Money::fromString(c.amount);
        const Money result = c.op == '*' ? amount * c.rate : amount / c.rate;
        EXPECT_EQ(result, Money::fromString(c.expected));
    }
    // With the rate on the left, the product is the same.
    EXPECT_EQ(0.12 * Money::fromString("1234.5678"), Money::fromString("148.1481"));
}

TEST(Money, Rounds) {
    // roundTo breaks ties to even and roundHalfAwayFromZero breaks them away from zero. Negative
    // places round to tens and beyond, down to 0 at -40. Rounding the top value to two places does
    // not overflow.
    const struct {
        const char* amount;
        int decimals;
        const char* halfEven;
        const char* halfAway;
    } cases[] = {
        {"1.2350", 2, "1.24", "1.24"},
        {"1.2250", 2, "1.22", "1.23"},
        {"1.2251", 2, "1.23", "1.23"},
        {"-1.2250", 2, "-1.22", "-1.23"},
        {"2.5", 0, "2", "3"},
        {"3.5", 0, "4", "4"},
        {"-0.5", 0, "0", "-1"},
        {"25", -1, "20", "30"},
        {"1.23456", 6, "1.2346", "1.2346"},
        {"922337203685477.5807", 2, "922337203685477.58", "922337203685477.58"},
        {"5", -40, "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " at " + std::to_string(c.decimals));
        const Money amount = Money::fromString(c.amount);
        EXPECT_EQ(amount.roundTo(c.decimals), Money::fromString(c.halfEven));
        EXPECT_EQ(amount.roundHalfAwayFromZero(c.decimals), Money::fromString(c.halfAway));
    }
}

TEST(Money, WritesText) {
    // toString writes two decimals rounded half away from zero and never shows -0.00. toFixed4
    // writes all four stored decimals and reads back to the same value, even for the lowest 64-bit
    // count.
    const struct {
        qint64 units;
        const char* plain;
        const char* fixed4;
    } cases[] = {
        {12345000, "1234.50", "1234.5000"},
        {0, "0.00", "0.0000"},
        {-50, "-0.01", "-0.0050"}, // half away from zero, like Format
        {49, "0.00", "0.0049"},
        {-49, "0.00", "-0.0049"}, // no "-0.00"
        {-123456789, "-12345.68", "-12345.6789"},
        {std::numeric_limits<qint64>::min(), "-922337203685477.58", "-922337203685477.5808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        const Money m = Money::fromUnits(c.units);
        EXPECT_EQ(m.toString(), QString::fromLatin1(c.plain));
        EXPECT_EQ(m.toFixed4(), QString::fromLatin1(c.fixed4));
        EXPECT_EQ(Money::fromString(m.toFixed4()), m);
    }
    // EXPECT_DOUBLE_EQ allows four ulps of difference rather than demanding exact equality.
    EXPECT_DOUBLE_EQ(Money::fromString("1234.5678").toDouble(), 1234.5678);
}

TEST(Money, ReadsVariants) {
    // fromVariant reads invalid and typed-null variants, empty or non-numeric strings, and dates
    // as 0. Strings and byte arrays are parsed as text, doubles by their decimal text, and a
    // stored Money comes back unchanged.
    const struct {
        QVariant value;
        const char* expected;
    } cases[] = {
        {QVariant(), "0"},
        {QVariant(QMetaType::fromType<double>()), "0"}, // a database null
        {QVariant(QString()), "0"},
        {QVariant(QStringLiteral("abc")), "0"},
        {QVariant(QStringLiteral("1,234.50")), "1234.5"},
        {QVariant(QByteArray("7.25")), "7.25"},
        {QVariant(5), "5"},
        {QVariant(qint64(-3000000000LL)), "-3000000000"},
        {QVariant(2.5), "2.5"},
        {QVariant(0.1), "0.1"},
        {QVariant(true), "1"},
        {QVariant::fromValue(Money::fromUnits(12345)), "1.2345"},
        {QVariant(QDate(2026, 3, 7)), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.typeName() ? c.value.typeName() : "invalid");
        EXPECT_EQ(Money::fromVariant(c.value), Money::fromString(c.expected));
    }
}

// Variants holding Money compare by amount, so 10.5 and 10.50 are equal.
TEST(Money, TravelsInVariantsAndCompares) {
    const Money a = Money::fromString("10.5");
    const QVariant v = QVariant::fromValue(a);
    EXPECT_TRUE(v.canConvert<Money>());
    EXPECT_EQ(v.value<Money>(), a);
    EXPECT_EQ(v, QVariant::fromValue(Money::fromString("10.50")));
    EXPECT_NE(v, QVariant::fromValue(Money::fromString("10.51")));

    const Money b = Money::fromString("-3");
    EXPECT_TRUE(b < a && b <= a && a > b && a >= b && a != b);
    EXPECT_TRUE(Money().isZero());
    EXPECT_EQ(a - b, Money::fromString("13.5"));
}

TEST(Money, SharesAreKeptInWholeCentavos) {
    // shareInCentavos rounds to two places with ties away from zero: 3333.335 goes up to 3333.34,
    // -0.005 goes to -0.01, and 0.0049 drops to 0.00.
    const std::pair<const char*, const char*> cases[] = {{"3333.335", "3333.34"},
                                                         {"3333.3349", "3333.33"},
                                                         {"-0.005", "-0.01"},
                                                         {"10000.00", "10000.00"},
                                                         {"0.0049", "0.00"}};
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(base::shareInCentavos(base::Money::fromString(typed)),
                  base::Money::fromString(kept))
            << typed;
}

} // namespace
