#include "base/typed_amount.h"

#include <gtest/gtest.h>

using base::Money;

namespace {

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
        {"1.23455", 12346},
        {"999,999,999.99", 9999999999900},
        {"-999999999.99", -9999999999900},
    };
    for (const auto& c : cases) {
        const auto amount = base::parseAmount(QString::fromUtf8(c.text));
        ASSERT_TRUE(amount.has_value()) << c.text;
        EXPECT_EQ(amount->units(), c.units) << c.text;
    }
}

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
                             "1000000000",
                             "99999999999999999999",
                             "922337203685477.5807"})
        EXPECT_FALSE(base::parseAmount(QString::fromUtf8(text)).has_value()) << text;
}

TEST(TypedAmount, SaysWhatToCheck) {
    EXPECT_EQ(base::amountRefusedMessage(), "Please check the amount entered!");
}

} // namespace
