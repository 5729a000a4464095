/*
 * Checks base::parseAmount, which reads typed text into Money units, against texts it takes, texts
 * it refuses and per-field AmountRule limits, and checks the column-length and message helpers.
 * The units show 10000 per whole, so "1.10" gives 11000.
 */
#include "base/typed_amount.h"

#include <gtest/gtest.h>

using base::Money;

namespace {

// Commas must fall every three digits, a sign may be followed by a blank, and a bare trailing or
// leading point is allowed. "1,234.50" gives 12345000, and "999,999,999.99" is the largest shown.
TEST(TypedAmount, ReadsWhatAClerkTypes) {
    const struct {
        const char* text;
        qint64 units;
    } cases[] = {
        {"1,234.50", 12345000},
        {" 2500 ", 25000000},
        {"2500.", 25000000},
        {".5", 5000},
        {"-150", -1500000},
        {"+5", 50000},
        {"- 7.5", -75000},
        {"0", 0},
        {"0.00", 0},
        {"1,000,000", 10000000000},
        {"1.10", 11000},
        {"1.2500", 12500},
        {"999,999,999.99", 9999999999900},
        {"-999999999.99", -9999999999900},
    };
    for (const auto& c : cases) {
        const auto amount = base::parseAmount(QString::fromUtf8(c.text));
        // ASSERT ends the test on an empty result, so amount-> is never read from an empty
        // optional.
        ASSERT_TRUE(amount.has_value()) << c.text;
        EXPECT_EQ(amount->units(), c.units) << c.text;
    }
}

// Refused texts include exponents, misplaced commas, currency signs and parentheses. Also refused
// are digits that would not round to zero beyond the fourth decimal ("0.005", "12.345") and a
// billion or more, whether grouped or not.
TEST(TypedAmount, RefusesWhatIsNoAmount) {
    for (const char* text : {"",
                             "   ",
                             "abc",
                             "ABC",
                             "12abc",
                             "1e20",
                             "1E3",
                             "1,2,3",
                             "12,34",
                             "1234,567",
                             ",123",
                             "123,",
                             "1,234,56",
                             "1.234.5",
                             "-",
                             ".",
                             "+.",
                             "--5",
                             "5-",
                             "$12",
                             "(12)",
                             "1 000",
                             "1,000,000,000",
                             "999,999,999.995",
                             "0.005",
                             "1.23455",
                             "12.345",
                             "1000000000",
                             "99999999999999999999",
                             "922337203685477.5807"})
        EXPECT_FALSE(base::parseAmount(QString::fromUtf8(text)).has_value()) << text;
}

// negative = false refuses "-5" but takes "-0" as 0. decimals sets the places allowed: "0.005"
// passes at 3 and gives 50 units, and at 0 "2.0" passes while "2.5" does not, so extra zeros are
// tolerated. kMoneyBox reads blank text as 0 and refuses negatives.
TEST(TypedAmount, TakesWhatItsBoxAllows) {
    const struct {
        const char* text;
        base::AmountRule rule;
        std::optional<qint64> units;
    } cases[] = {
        {"-5", {}, -50000},
        {"-5", {.negative = false}, std::nullopt},
        {"-0", {.negative = false}, 0},
        {"", {}, std::nullopt},
        {"  ", base::kMoneyBox, 0},
        {"", base::kMoneyBox, 0},
        {"-5", base::kMoneyBox, std::nullopt},
        {"0.005", base::kMoneyBox, std::nullopt},
        {"0.005", {.decimals = 3}, 50},
        {"2.5", {.decimals = 0}, std::nullopt},
        {"2.0", {.decimals = 0}, 20000},
        {"1e20", base::kMoneyBox, std::nullopt},
        {"1,234.50", base::kMoneyBox, 12345000},
    };
    for (const auto& c : cases) {
        const auto amount = base::parseAmount(QString::fromUtf8(c.text), c.rule);
        // Presence is compared first, so *c.units is only read on rows that expect a value.
        ASSERT_EQ(amount.has_value(), c.units.has_value()) << c.text;
        if (amount) {
            EXPECT_EQ(amount->units(), *c.units) << c.text;
        }
    }
}

TEST(TypedAmount, HoldsTextToItsColumn) {
    // A 20-character text fits a 20-wide column, so the limit is inclusive.
    EXPECT_TRUE(base::fitsColumn(QString(20, u'9'), 20));
    EXPECT_FALSE(base::fitsColumn(QString(5000, u'9'), 20));
    EXPECT_EQ(base::tooLongMessage("Doc. Num", 20), "Doc. Num takes at most 20 characters.");
}

TEST(TypedAmount, SaysWhatToCheck) {
    EXPECT_EQ(base::amountRefusedMessage(), "Please check the amount entered!");
}

} // namespace
