/*
 * Checks the pure helpers behind the discount windows without a database or widgets. They cut list
 * texts into code and description, turn typed amounts into procedure arguments and display text,
 * move the rate-entry box on key presses, and compute the VAT-exempt and pharmacy totals. Each
 * test feeds in strings or Money and compares the text or value that comes back.
 */
#include "discounts/discount_form_rules.h"

#include <gtest/gtest.h>

using namespace discounts;
using base::Money;

namespace {

TEST(DiscountFormValues, ReprintAndViewReadTheListText) {
    EXPECT_EQ(discountFormValues("260007", "CF", "ANA CRUZ", "SENIOR CITIZEN"),
              (QVariantList{"260007", "CF", "ANA CRUZ", "SENIOR CITIZEN"}));
    // Reprint texts are cut at the dash, and code and name come back in upper case, so "pw- pwd"
    // gives PW and PWD. An empty text gives an empty code and name.
    const QList<std::tuple<QString, QString, QString>> reprint{
        {"CF- SENIOR CITIZEN", "CF", "SENIOR CITIZEN"}, {"pw- pwd", "PW", "PWD"}, {"", "", ""}};
    for (const auto& [text, code, name] : reprint)
        EXPECT_EQ(reprintFormValues("260007", text, "ANA"),
                  (QVariantList{"260007", code, "ANA", name}))
            << text.toStdString();
    EXPECT_EQ(viewedTypeCode(""), "");
    EXPECT_EQ(viewedTypeCode("zz- x"), "ZZ");
}

TEST(DiscountRates, RateArgumentIsTheTypedAmount) {
    // nullopt means the entry is refused: a percent sign, letters, a negative number or nothing at
    // all. Commas are dropped and two decimals added, so "1,000" is sent as "1000.00". Amounts
    // above 100 still pass.
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {"7", "7.00"},     {"12.5 %", std::nullopt},  {"abc", std::nullopt}, {"1,000", "1000.00"},
        {"100", "100.00"}, {"100.01", "100.01"}, {"-5", std::nullopt}, {"", std::nullopt}};
    for (const auto& [typed, sent] : cases)
        EXPECT_EQ(rateArgument(typed), sent) << typed.toStdString();
}

TEST(DiscountRates, OnlyExactTrueTicksNetPhic) {
    // Only the exact text "True" ticks the box; "true" in lower case and "1" do not.
    EXPECT_TRUE(netOfPhicTicked("True"));
    for (const QString text : {"False", "1", "", "true"})
        EXPECT_FALSE(netOfPhicTicked(text)) << text.toStdString();
}

TEST(DiscountRates, ChoiceAndUpdateCutTheTypeDifferently) {
    // chosenTypeCode takes the first two characters as they stand, so a leading space gives " C".
    // writtenTypeCode gives "CF" from the same text.
    EXPECT_EQ(chosenTypeCode(" CF- X"), " C");
    EXPECT_EQ(writtenTypeCode(" CF- X"), "CF");
    EXPECT_EQ(writtenTypeCode(""), "");
}

TEST(RateEntry, KeysMoveTheBoxAndWrap) {
    struct Case {
        EntryCell from;
        int key;
        EntryCell to;
    };
    // By these cases the editable cells are rows 1 to 3 and columns 3 to 7. Down from row 3 wraps
    // to row 1, Up from row 1 wraps to row 3, Right from column 7 wraps to column 3, and Left from
    // column 3 wraps to column 7. Return and Enter act like Down, and any other key leaves the
    // cell where it is.
    const int lastRow = 3;
    const int lastCol = 7;
    const QList<Case> cases{
        {{3, 4}, Qt::Key_Down, {1, 4}},   {{1, 4}, Qt::Key_Up, {3, 4}},
        {{2, 4}, Qt::Key_Return, {3, 4}}, {{2, 4}, Qt::Key_Enter, {3, 4}},
        {{2, 4}, Qt::Key_Up, {1, 4}},     {{2, 7}, Qt::Key_Right, {2, 3}},
        {{2, 3}, Qt::Key_Left, {2, 7}},   {{2, 5}, Qt::Key_X, {2, 5}},
    };
    for (const Case& c : cases) {
        const EntryCell to = moveEntry(c.from, c.key, lastRow, lastCol);
        EXPECT_EQ(to.row, c.to.row) << c.from.row << "," << c.from.col << " key " << c.key;
        EXPECT_EQ(to.col, c.to.col) << c.from.row << "," << c.from.col << " key " << c.key;
    }
}

TEST(ComputeDiscount, ListTextsAreCut) {
    EXPECT_EQ(cutTypeText("CF - SENIOR CITIZEN").code, "CF");
    EXPECT_EQ(cutTypeText("CF - SENIOR CITIZEN").description, "SENIOR CITIZEN");
    EXPECT_EQ(cutLevelText("A - FULL DISCOUNT").code, "A");
    EXPECT_EQ(cutLevelText("A - FULL DISCOUNT").description, "FULL DISCOUNT");
    EXPECT_EQ(cutTypeText("CF").code, "CF");
    EXPECT_EQ(cutTypeText("CF").description, "");
}

TEST(ComputeDiscount, LineNumbersFormatAndSave) {
    // Display text has thousands separators and two decimals, with no zero before the point below
    // one: 0 shows ".00" and 0.5 shows ".50". The value 1234567.125 rounds up to ".13", and text
    // that is not a number is shown unchanged.
    const QList<std::pair<QString, QString>> shown{
        {"1234.5", "1,234.50"},          {"0", ".00"},        {"0.5", ".50"},
        {"1234567.125", "1,234,567.13"}, {"-12.5", "-12.50"}, {"abc", "abc"}};
    for (const auto& [typed, text] : shown)
        EXPECT_EQ(lineAmountText(typed), text) << typed.toStdString();
    // Going back to the database, separators and trailing zeros are dropped ("1,234.50" becomes
    // "1234.5"). Empty text or anything that is not a number is sent as "0".
    const QList<std::pair<QString, QString>> sent{
        {"1,234.50", "1234.5"}, {".00", "0"}, {"abc", "0"}, {"", "0"}};
    for (const auto& [cell, number] : sent)
        EXPECT_EQ(savedNumber(cell), number) << cell.toStdString();
}

TEST(ComputeDiscount, TotalsCountNonNumbersAsZeroAndZeroIsRefused) {
    // The "abc" discount cell counts as zero, so the discount total is 100.00 while the charges
    // add up to 1,000 + 500.
    const LineTotals totals = lineTotals({{"1,000.00", "100.00"}, {"500.00", "abc"}});
    EXPECT_EQ(totals.charges, "1,500.00");
    EXPECT_EQ(totals.discount, "100.00");
    // A zero or empty discount total is refused, but a negative one is accepted.
    EXPECT_FALSE(discountTotalAccepted(".00"));
    EXPECT_FALSE(discountTotalAccepted(""));
    EXPECT_TRUE(discountTotalAccepted("-5.00"));
    EXPECT_EQ(basisArgument(true), "True");
    EXPECT_EQ(basisArgument(false), "False");
}

TEST(VatExempt, WorkedTotals) {
    struct Case {
        QString total;
        QString exact;
        QString shown;
        QString sent;
    };
    // The exact figures equal total × 12 ÷ 112: 1,000 gives 107.142857, kept as 107.1429, and 0.05
    // gives 0.0054. The shown text rounds to cents, so 0.0054 becomes ".01". The argument then
    // drops separators and trailing zeros, so "120.00" is sent as "120".
    const QList<Case> cases{{"1,000.00", "107.1429", "107.14", "107.14"},
                            {"1,120.00", "120.0000", "120.00", "120"},
                            {"100.00", "10.7143", "10.71", "10.71"},
                            {".05", "0.0054", ".01", "0.01"},
                            {"", "0.0000", ".00", "0"}};
    for (const Case& c : cases) {
        // The totals are written as shown text, so their separators are removed before they become
        // Money.
        const Money exempt = vatExemptOf(Money::fromString(QString(c.total).remove(',')));
        EXPECT_EQ(exempt.toFixed4(), c.exact) << c.total.toStdString();
        EXPECT_EQ(vatExemptText(exempt), c.shown) << c.total.toStdString();
        EXPECT_EQ(vatExemptArgument(vatExemptText(exempt)), c.sent) << c.total.toStdString();
    }
}

TEST(VatExempt, TotalIsTheExactSumOfTheShownAmounts) {
    // Pharmacy amounts are plain two-decimal text with no separators, and an empty variant gives
    // empty text.
    EXPECT_EQ(pharmacyAmountText(1234.567), "1234.57");
    EXPECT_EQ(pharmacyAmountText(0.5), "0.50");
    EXPECT_EQ(pharmacyAmountText(QVariant()), "");
    // A heading row "Amount" goes in front of five rows of 224.00, and the total must still be 5 ×
    // 224 = 1,120.00.
    QStringList five(5, pharmacyAmountText(224));
    five.prepend("Amount");
    EXPECT_EQ(totalChargesText(pharmacyTotal(five)), "1,120.00");
    // An empty amount adds nothing to the total.
    EXPECT_EQ(pharmacyTotal({"1234.57", ""}), Money::fromString("1234.57"));
    // Ten amounts of 0.10 add up exactly, as doubles would not.
    EXPECT_EQ(pharmacyTotal(QStringList(10, "0.10")), Money::fromString("1"));
}

} // namespace
