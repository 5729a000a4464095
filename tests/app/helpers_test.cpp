/*
 * Checks the small text, number and date helpers and the error raiser by calling each with fixed
 * inputs and comparing what comes back. Most suites are parameterized, and each case type has its
 * own PrintTo so a failing run names its input. Two helpers change their argument: PadString keeps
 * only the first character of its pad, and IsAlpha cuts the text to its first character. The date
 * check reports through a ScriptedResponder, which gathers the message texts shown while it lives.
 */
#include "app/error_text.h"
#include "app/text_helpers.h"
#include "ui/scripted_responder.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// One PadString case. padAfter is what the pad argument must hold after the call, because the
// helper writes back into it.
struct PadCase {
    const char* text;
    const char* pad;
    int length;
    const char* expected;
    const char* padAfter;
};

// GoogleTest finds this overload by argument lookup to name a failing case; only the inputs are
// printed.
void PrintTo(const PadCase& c, std::ostream* out) {
    *out << c.text << " " << c.pad << " " << c.length;
}

class PadString : public ::testing::TestWithParam<PadCase> {};

// The pad is held in a local QString so the test can see what the call left in it. With pad "xy"
// and length 4, only "x" pads, giving "xxab", and the pad itself becomes "x".
TEST_P(PadString, RightAlignsWithTheFirstPadCharacter) {
    QString pad = GetParam().pad;
    EXPECT_EQ(app::PadString(GetParam().text, pad, GetParam().length), GetParam().expected);
    EXPECT_EQ(pad, GetParam().padAfter);
}

// Text longer than the length is cut to its first six characters rather than kept whole, and an
// empty pad leaves the text unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, PadString,
                         ::testing::Values(PadCase{"ab", "0", 6, "0000ab", "0"},
                                           PadCase{"abcdefg", "0", 6, "abcdef", "0"},
                                           PadCase{"ab", "xy", 4, "xxab", "x"},
                                           PadCase{"ab", "", 6, "ab", ""}));

// text is a modifiable QString because IsAlpha writes back: "b1" passes on its first letter alone
// and becomes "b". Both a digit and empty text are refused.
TEST(TextHelpers, IsAlphaCutsTheTextToItsFirstCharacter) {
    QString text = "b1";
    EXPECT_TRUE(app::IsAlpha(text));
    EXPECT_EQ(text, "b");
    text = "1";
    EXPECT_FALSE(app::IsAlpha(text));
    text = "";
    EXPECT_FALSE(app::IsAlpha(text));
}

TEST(TextHelpers, SmallTextHelpers) {
    // TrimLen counts after trimming both ends, so "  ab " gives 2. FixQuotes doubles every single
    // quote whatever the letters around it.
    EXPECT_EQ(app::TrimLen("  ab "), 2);
    EXPECT_EQ(app::TrimUpper(" ab c "), "AB C");
    EXPECT_EQ(app::FixQuotes("D'ANGELO's"), "D''ANGELO''s");
    QLineEdit box("12.50");
    app::SelectAllText(&box);
    EXPECT_EQ(box.selectedText(), "12.50");
}

// told says whether the check must show the invalid-date message.
struct DateCase {
    const char* text;
    bool valid;
    bool told;
};

void PrintTo(const DateCase& c, std::ostream* out) {
    *out << "[" << c.text << "]";
}

class IsValidDate : public ::testing::TestWithParam<DateCase> {};

// The responder is made before the call so it catches the box. Blank or all-space text counts as
// valid and silent, and the leap day in 2024 is accepted.
TEST_P(IsValidDate, RefusesDatesBefore1998AndNonDates) {
    ui::ScriptedResponder responder;
    EXPECT_EQ(app::IsValidDate(GetParam().text), GetParam().valid);
    EXPECT_EQ(responder.texts(), GetParam().told ? QStringList{"Invalid date!"} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Cases, IsValidDate,
                         ::testing::Values(DateCase{"12/31/1997", false, true},
                                           DateCase{"01/01/1998", true, false},
                                           DateCase{"02/29/2024", true, false},
                                           DateCase{"", true, false}, DateCase{"   ", true, false},
                                           DateCase{"13/45/2000", false, true}));

struct NumberCase {
    const char* text;
    double value;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << "[" << c.text << "]";
}

class TypedNumbers : public ::testing::TestWithParam<NumberCase> {};

// Both parsers must agree. Grouping commas and surrounding spaces are accepted, but trailing
// letters as in "12abc" give 0, not 12.
TEST_P(TypedNumbers, ReadTheWholeTextOrZero) {
    EXPECT_EQ(app::ToDouble(GetParam().text), GetParam().value);
    EXPECT_EQ(app::ToCurrency(GetParam().text), base::Money::fromDouble(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedNumbers,
                         ::testing::Values(NumberCase{"1,234.50", 1234.5}, NumberCase{"abc", 0},
                                           NumberCase{"", 0}, NumberCase{" -12 ", -12},
                                           NumberCase{"12abc", 0}));

// 0.00005 and 0.00015 both lie halfway between ten-thousandths. Half-to-even sends the first down
// to 0 units and the second up to 2 units, one unit being 0.0001. 1e16 is past the Money range and
// throws std::overflow_error.
TEST(TypedNumbers, CurrencyRoundsHalfToEvenAndOverflowsPastTheMoneyRange) {
    EXPECT_EQ(app::ToCurrency("0.00005").units(), 0);
    EXPECT_EQ(app::ToCurrency("0.00015").units(), 2);
    EXPECT_THROW(app::ToCurrency("1e16"), std::overflow_error);
}

// 9999 is 0x270F, which the expected number carries in its low 16 bits. FAIL catches the case
// where nothing is thrown, and what() must give the same text as description().
TEST(ErrorText, RaiseErrorNumbersFromTheApplicationBase) {
    try {
        app::RaiseError(9999, "clsDoctorBill");
        FAIL() << "nothing raised";
    } catch (const app::ApplicationError& e) {
        EXPECT_EQ(e.number(), 0x8004270Fu);
        EXPECT_EQ(e.source(), "clsDoctorBill");
        EXPECT_EQ(e.description(), "An unknown error has occurred!");
        EXPECT_STREQ(e.what(), "An unknown error has occurred!");
    }
}

} // namespace
