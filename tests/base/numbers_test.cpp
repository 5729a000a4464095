/*
 * Checks the numeric helpers of base/numbers.h through table-driven cases: leadingNumber reads a
 * prefix, parseNumber, isNumeric and toNumber demand the whole text, roundHalfEven rounds ties to
 * even, formatNumber applies patterns to doubles and to Money, and generalNumber writes a plain
 * string. Each table row runs under SCOPED_TRACE so a failing expectation names its input. The
 * three parse functions share one expectation per row, so they must agree with each other.
 */
#include "base/money.h"
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>

#include <cmath>
#include <limits>
#include <optional>

using base::Money;

namespace {

// leadingNumber reads as much of the start as forms a number and gives 0 when none does:
// "2,500.00" stops at the comma and gives 2, "1D2" takes D as an exponent mark and gives 100, and
// "1e999" overflows to 0 rather than to infinity.
TEST(Numbers, LeadingNumberReadsLikeVal) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12abc", 12},     {"2,500.00", 2}, {"", 0},        {"abc", 0},
        {" -3.5x", -3.5},  {"1e3", 1000},   {"1 2 3", 123}, // blanks inside digits are skipped
        {"\t 4 . 5", 4.5}, {"1.2.3", 1.2},  {"1e", 1},      // an exponent needs digits
        {"2e-2x", 0.02},   {"1D2", 100},    {"+.5", 0.5},   {"--5", 0},
        {"-", 0},          {"0.1", 0.1},    {"1e999", 0},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE tags any failure in this pass with the input text, since the loop alone
        // would not show which row failed.
        SCOPED_TRACE(c.text);
        // EXPECT_EQ compares doubles exactly, so "0.1" must parse to the very double the literal
        // 0.1 gives, not to a neighbour.
        EXPECT_EQ(base::leadingNumber(QString::fromUtf8(c.text)), c.expected);
    }
}

// parseNumber takes the text only when all of it, past outer blanks, is one number. Commas may
// stand only as thousands separators before the point. Anything left over, an overflow such as
// "1e999", or a non-ASCII digit gives an empty result.
TEST(Numbers, ParseNumberTakesTheWholeText) {
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"2,500.00", 2500},
        {" 12 ", 12},
        {"-1.5", -1.5},
        {"+ 7", 7},
        {".5", 0.5},
        {"5.", 5},
        {"1,234,567.891", 1234567.891},
        {"-12,345", -12345},
        {"1e3", 1000},
        {"0.1", 0.1},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12abc", std::nullopt},
        {",5", std::nullopt},
        {"1.5,0", std::nullopt},
        // Commas stand every three digits or the text is no number.
        {"2,0001,500.00", std::nullopt},
        {"2,000.001,500.00", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12,34", std::nullopt},
        {"1234,567", std::nullopt},
        {"1,,234", std::nullopt},
        {"123,", std::nullopt},
        {"1,234,56", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1 000", std::nullopt},
        {"1e999", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // an Arabic-Indic digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // One QString feeds all three calls, so they are checked on the same input.
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(base::parseNumber(text), c.expected);
        // isNumeric must be true exactly when parseNumber has a value, and toNumber gives that
        // value or 0, so "abc" yields 0 just as "0" does.
        EXPECT_EQ(base::isNumeric(text), c.expected.has_value());
        EXPECT_EQ(base::toNumber(text), c.expected.value_or(0));
    }
}

// Invalid variants and null variants are not numeric, even when the null is typed as int. Strings
// and byte arrays follow the text rule, so "12abc" fails and "2,500.00" passes. Numeric types,
// bool and a default Money count as numeric, and a date does not.
TEST(Numbers, IsNumericForVariants) {
    const struct {
        QVariant value;
        bool expected;
    } cases[] = {
        {QVariant(), false},
        {QVariant(QMetaType::fromType<int>()), false}, // a database null
        {QVariant(QString()), false},
        {QVariant(QStringLiteral(" 12 ")), true},
        {QVariant(QStringLiteral("12abc")), false},
        {QVariant(QByteArray("2,500.00")), true},
        {QVariant(0), true},
        {QVariant(1.5), true},
        {QVariant(true), true},
        {QVariant::fromValue(Money()), true},
        {QVariant(QDate(2026, 3, 7)), false},
    };
    for (const auto& c : cases) {
        // typeName() is null for an invalid QVariant, so the trace uses a fixed label instead of a
        // null pointer.
        SCOPED_TRACE(c.value.typeName() ? c.value.typeName() : "invalid");
        EXPECT_EQ(base::isNumeric(c.value), c.expected);
    }
}

// Ties are judged on the value's decimal text, not on its binary value. 1.005 is binary 1.00499...
// yet counts as a tie and goes to the even 1.00. 2.675 goes to the even 2.68. Negative decimals
// round to hundreds: 1250 at -2 gives the even 1200. Asking for more decimals than a double holds
// leaves the value as it is.
TEST(Numbers, RoundHalfEvenDecidesOnDecimalText) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {2.675, 2, 2.68}, // binary 2.67499999...
        {1.005, 2, 1.0},  // binary 1.00499999..., a tie on its text
        {1.0051, 2, 1.01},
        {0.1 + 0.2, 1, 0.3},
        {1234.5678, -2, 1200},
        {1250, -2, 1200},
        {0.5, 0, 0},
        {9.995, 2, 10},
        {1e20, 2, 1e20},
        {123.456, 10, 123.456},
        {1.0 / 3.0, 20, 1.0 / 3.0}, // past 15 digits the double stays
    };
    for (const auto& c : cases) {
        // testing::Message lets the trace carry both the value and its decimals.
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.decimals);
        EXPECT_EQ(base::roundHalfEven(c.value, c.decimals), c.expected);
    }
    // NaN is checked on its own line because EXPECT_EQ never finds NaN equal to itself.
    EXPECT_TRUE(std::isnan(base::roundHalfEven(std::nan(""), 2)));
}

// In a pattern, # adds a digit only when one is needed and 0 forces one. A comma turns on
// grouping, quoted or backslash-escaped characters are copied, and % scales by 100. Up to three
// ;-separated sections cover positive, negative and zero. Ties round away from zero on the text
// (-2.345 gives -2.35), unlike roundHalfEven. Digits fill the # slots from the right, so "(###)"
// stays empty for 5551234. An empty negative section falls back to the first section with a minus
// sign.
TEST(Numbers, FormatsLikeBasicFormat) {
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {350.456, "#####.00", "350.46"},
        {0.5, "#####.00", ".50"},
        {1234.5, "#,##0.00", "1,234.50"},
        {-1234.567, "#,##0.00", "-1,234.57"},
        {2.345, "0.00", "2.35"}, // binary 2.34499999...; away from zero on the text
        {-2.345, "0.00", "-2.35"},
        {0, "#,##0.00", "0.00"},
        {7, "00000", "00007"},
        {1234567.891, "###,###,##0.00", "1,234,567.89"},
        {123, "######0.00", "123.00"},
        {999.995, "#,##0.00", "1,000.00"},
        {-0.001, "##0.00", "0.00"}, // no "-0.00"
        {1234567, "#,##0", "1,234,567"},
        {999, "#,##0", "999"},
        {1e15, "#,##0", "1,000,000,000,000,000"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {5, "00", "05"},
        {42, "000", "042"},
        {42, "0000", "0042"},
        {123456, "00", "123456"}, // extra digits are never cut
        {42, "000000", "000042"},
        {0.5, "#,###.00", ".50"},
        {1234, "#,###.00", "1,234.00"},
        {1.23456, "0.0000", "1.2346"},
        {1234.5, "#,##0.0000", "1,234.5000"},
        {0.4, "#", ""},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {2, "#.##", "2."},
        {5, "0#", "05"},
        {1234.5, "$#,##0.00", "$1,234.50"},
        {-1234.5, "$#,##0.00", "-$1,234.50"},
        {2.345, "0.00\" kg\"", "2.35 kg"},
        {7, "\\#0", "#7"},
        {123456789, "000-00-0000", "123-45-6789"},
        {5551234, "(###) ###-####", "() 555-1234"},
        {0.1234, "0.00%", "12.34%"},
        {-5, "#,##0.00;(#,##0.00)", "(5.00)"},
        {5, "#,##0.00;(#,##0.00)", "5.00"},
        {0, "0.00;(0.00);\"nil\"", "nil"},
        {-5, "0.00;", "-5.00"},
        {12.5, ".00", "12.50"},
        {1234.5, "Standard", "1,234.50"},
        {1234.5, "standard", "1,234.50"},
        {-1234.5, "Currency", "-1,234.50"},
        {1234.567, "Fixed", "1234.57"},
        {0.1234, "Percent", "12.34%"},
        {12.5, "General Number", "12.5"},
        {12.5, "", "12.5"},
        {0, "Yes/No", "No"},
        {-1, "True/False", "True"},
        {3, "On/Off", "On"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.pattern);
        // toStdString lets gtest print both strings when they differ.
        EXPECT_EQ(base::formatNumber(c.value, QString::fromUtf8(c.pattern)).toStdString(),
                  c.expected);
    }
}

// Money is formatted from its exact decimal value: "1234.565" rounds away from zero to 1,234.57,
// and the largest amount keeps all of its nineteen digits, which a double could not hold.
TEST(Numbers, FormatsMoneyFromItsExactValue) {
    const struct {
        const char* amount;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"1234.565", "#,##0.00", "1,234.57"},
        {"-0.005", "0.00", "-0.01"},
        {"0.0049", "0.00", "0.00"},
        {"922337203685477.5807", "#,##0.0000", "922,337,203,685,477.5807"},
        {"922337203685477.5807", "#,##0.00", "922,337,203,685,477.58"},
        {"1234.5", "", "1234.5"},
        {"-0.25", "General Number", "-0.25"},
        {"0", "General Number", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " with " << c.pattern);
        // fromString reads the decimal text directly, so no binary rounding happens before
        // formatting.
        const Money m = Money::fromString(c.amount);
        EXPECT_EQ(base::formatNumber(m, QString::fromUtf8(c.pattern)).toStdString(), c.expected);
    }
}

// Values print with at most 15 significant digits, trailing zeros dropped and no sign on -0.0.
// 123456789012345 stays plain, while 1e15 and -1.5e20 switch to E notation.
TEST(Numbers, GeneralNumberWritesLikeCStr) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {12, "12"},
        {12.5, "12.5"},
        {-0.25, "-0.25"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {-1.5e20, "-1.5E+20"},
        {0.000125, "0.000125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(base::generalNumber(c.value).toStdString(), c.expected);
    }
}

} // namespace
