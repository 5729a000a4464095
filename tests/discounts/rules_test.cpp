/*
 * Unit tests for the discount rules that need no database or window. They cover parsing type
 * entries, choosing rates, line and room-range discounts, money formatting, checks on typed
 * entries, repricing and splitting grid rows, and small values the save writes. Most cases are
 * tables of inputs and expected outputs, with each failure tagged by its case name or input.
 */
#include "discounts/discount_rules.h"

#include <gtest/gtest.h>

using namespace discounts;

namespace {

// Expected amounts are parsed from text so they are exact decimals; for example, 10.125 is not
// turned into a nearby binary double.
Money m(const char* text) {
    return Money::fromString(QString::fromLatin1(text));
}

// Senior, GSIS and ward amounts default to "0", in the field order of ChargeLine's braced
// initialiser.
ChargeLine charge(const char* revenue, const char* reportItem, const char* charges,
                  const char* phic, const char* senior = "0", const char* gsis = "0",
                  const char* ward = "0") {
    return {revenue, reportItem, m(charges), m(phic), m(senior), m(gsis), m(ward)};
}

} // namespace

TEST(DiscountRules, TypeEntrySplitsCodeAndName) {
    const struct {
        const char* entry;
        const char* code;
        const char* name;
    } cases[] = {{"cf- senior", "CF", "SENIOR"}, {"PW- pwd", "PW", "PWD"}, {"", "", ""}};
    for (const auto& c : cases) {
        const DiscountTypeEntry e = parseTypeEntry(QString::fromLatin1(c.entry));
        EXPECT_EQ(e.code, c.code) << c.entry;
        EXPECT_EQ(e.name, c.name) << c.entry;
    }
}

TEST(DiscountRules, RateOfARunAndOfTheGroupStarters) {
    // With the same entry "5", CF and PW come out at 0.2 while EM gives 0.05; groupRate keeps 0.2
    // only for CF.
    EXPECT_DOUBLE_EQ(computeRate("CF", "5"), 0.2);
    EXPECT_DOUBLE_EQ(computeRate("PW", "5"), 0.2);
    EXPECT_DOUBLE_EQ(computeRate("EM", "5"), 0.05);
    EXPECT_DOUBLE_EQ(groupRate("CF", "5"), 0.2);
    EXPECT_DOUBLE_EQ(groupRate("PW", "5"), 0.05);
    // stepRate moves by one within 0 to 100: 99 + 1 gives 100, while 100 + 1 and 0 - 1 fall
    // outside and give nullopt.
    EXPECT_EQ(stepRate("99", 1), 100);
    EXPECT_EQ(stepRate("100", 1), std::nullopt);
    EXPECT_EQ(stepRate("0", -1), std::nullopt);
    EXPECT_EQ(stepRate("5", -1), 4);
}

TEST(DiscountRules, LineRateAndFlag) {
    // Each row's two numbers are percentages: LB's 10 becomes the 0.10 rate and its 15 the 0.15
    // special rate. The 0.05 passed below is the fallback.
    const QVector<RateRow> rows{{"XR", 7, "N", 9}, {"LB", 10, "Y", 15}};
    const struct {
        const char* revenue;
        bool special;
        std::optional<double> perItem;
        double rate;
        const char* flag;
    } cases[] = {
        {"LB", false, std::nullopt, 0.10, "Y"}, // not special: rate column
        {"LB", true, std::nullopt, 0.15, "Y"},  // special: special-rate column
        {"LB", true, 12.5, 0.125, "Y"},         // special with its own per-item rate
        {"CT", true, 12.5, 0.125, "N"},         // per-item rate without a matching row
        {"CT", false, std::nullopt, 0, "N"},    // no matching row: nothing, even when typed
    };
    for (const auto& c : cases) {
        const LineRate r = lineRateOf(rows, 0.05, c.revenue, c.special, c.perItem);
        EXPECT_DOUBLE_EQ(r.rate, c.rate) << c.revenue;
        EXPECT_EQ(r.flag, c.flag) << c.revenue;
    }
    // With no rows the fallback 0.2 is used with flag N, even for a special line with its own
    // per-item rate.
    const LineRate noRows = lineRateOf({}, 0.2, "LB", true, 12.5);
    EXPECT_DOUBLE_EQ(noRows.rate, 0.2);
    EXPECT_EQ(noRows.flag, "N");
}

TEST(DiscountRules, LineDiscountByTheFirstRuleThatApplies) {
    const struct {
        const char* what;
        ChargeLine line;
        const char* type;
        const char* client;
        bool seniorRule;
        double rate;
        const char* flag;
        const char* discount;
    } cases[] = {
        {"senior half to even", charge("LB", "Y", "1000", "0", "10.125"), "CF", "DEMO", true, 0.2,
         "N", "10.12"},
        {"PRV GSIS unrounded", charge("LB", "Y", "1000", "0", "0", "10.125"), "GD", "PRV", false,
         0.1, "N", "10.125"},
        {"QEN GSIS line takes the rate", charge("LB", "Y", "1000", "0", "0", "10.125", "1000"),
         "GD", "QEN", false, 0.1, "N", "100"},
        {"not discountable", charge("LB", "N", "1000", "0"), "EM", "DEMO", false, 0.1, "N", "0"},
        {"RAVO capped at net", charge("LB", "Y", "1000", "900"), "EM", "RAVO", false, 0.2, "Y",
         "100"},
        {"RAVO nothing left", charge("LB", "Y", "1000", "1000"), "EM", "RAVO", false, 0.2, "Y",
         "0"},
        {"RAVO rate on charges", charge("LB", "Y", "1000", "0"), "EM", "RAVO", false, 0.2, "N",
         "200"},
        {"QEN ward rate net", charge("LB", "Y", "1000", "300", "0", "0", "800"), "EM", "QEN", false,
         0.1, "Y", "50"},
        {"net of PHIC", charge("LB", "Y", "1000", "200"), "EM", "DEMO", false, 0.05, "Y", "40"},
        {"on the gross", charge("LB", "Y", "1000", "200"), "EM", "DEMO", false, 0.05, "N", "50"},
        {"half to even on the exact value", charge("LB", "Y", "2.30", "0"), "EM", "DEMO", false,
         0.05, "N", "0.12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineDiscount(c.line, c.type, c.client, c.seniorRule, c.rate, c.flag),
                  m(c.discount))
            << c.what;
}

TEST(DiscountRules, FormatsAndPlainText) {
    // format2 of 10.125 gives 10.13, while round2 rounds half to even to 10.12.
    EXPECT_EQ(format2(m("10.125")), "10.13");
    EXPECT_EQ(format2(round2(m("10.125"))), "10.12");
    EXPECT_EQ(formatGrouped(m("1234.5")), "1,234.50");
    // plainText drops trailing zeros and group separators but keeps the sign; NumericAmount strips
    // group commas and gives an empty Money for text that is no number.
    EXPECT_EQ(plainText(m("2000")), "2000");
    EXPECT_EQ(plainText(m("1234.50")), "1234.5");
    EXPECT_EQ(plainText(m("-250.5")), "-250.5");
    EXPECT_EQ(plainText(m("2012.345")), "2012.345");
    EXPECT_EQ(NumericAmount("1,234.00"), m("1234"));
    EXPECT_EQ(NumericAmount("abc"), Money());
}

TEST(DiscountRules, RoomRangeOfTheMainComputation) {
    const struct {
        const char *classRate, *roomRate;
        double days, raDays, beyond;
        const char *net, *discount;
    } cases[] = {
        {"1000", "1500", 3, 2, 0, "3000", "2000"},
        {"2000", "1500", 3, 2, 0, "3000", "3000"},
        {"1000", "1500", 3, 3, 0, "4000", "3000"},
        {"1000", "1500", 3, 5, 50, "5000", "4000"}, // a longer stay keeps its capped discount
    };
    for (const auto& c : cases) {
        const RoomRange r{m(c.classRate), m(c.roomRate), c.days, c.beyond, c.raDays, m(c.net)};
        EXPECT_EQ(plainText(roomRangeDiscount(r)), c.discount) << c.net << " " << c.raDays;
    }
}

TEST(DiscountRules, RoomRangeOfTheSuppliesAndMedicinesGroups) {
    // In the first case the discount stops at the net of 2000, although 9 days at 1000 would be
    // more.
    EXPECT_EQ(groupRoomRangeDiscount({m("1000"), m("1500"), 3, 0, 9, m("2000")}), m("2000"));
    EXPECT_EQ(groupRoomRangeDiscount({m("1000"), m("1500"), 3, 50, 0, m("5000")}), m("4000"));
}

TEST(DiscountRules, TypedLineDiscountsAreNumbersWithinTheCharges) {
    // Only a plain, non-negative decimal no larger than the charges is accepted, with commas
    // allowed only as correct grouping; exponents, stray letters and misplaced commas give
    // nullopt.
    EXPECT_EQ(acceptedEntry("1000", "1000.00"), m("1000"));
    EXPECT_EQ(acceptedEntry("1000.01", "1000.00"), std::nullopt);
    EXPECT_EQ(acceptedEntry("-5", "1000.00"), std::nullopt);
    EXPECT_EQ(acceptedEntry("12abc", "1000.00"), std::nullopt);
    EXPECT_EQ(acceptedEntry("1,2,3", "1000.00"), std::nullopt);
    EXPECT_EQ(acceptedEntry("1e2", "1000.00"), std::nullopt);
    EXPECT_EQ(acceptedEntry("1,000.00", "1,000.00"), m("1000"));
    // 1,234.00 shifts by the change from 100 to 150, giving 1,284.00.
    EXPECT_EQ(adjustedTotal("1,234.00", m("100"), m("150")), "1,284.00");
}

TEST(DiscountRules, ANewRateRepricesDiscountableLinesNetOfPHIC) {
    // Lines with report item Y are repriced at 5% net of PHIC, giving (1000 - 200) * 0.05 = 40 and
    // 500 * 0.05 = 25. The X-RAY line marked N has its discount blanked, so the total becomes
    // 65.00 and prof becomes 25.00, the MD line alone.
    QVector<QStringList> rows{
        {"LB", "    LAB", "1000.00", "200.00", "Y", "1", "50.00", "N"},
        {"MD", "    DR. A", "500.00", "0.00", "Y", "2", "100.00", "N"},
        {"XR", "X-RAY", "0.00", "0.00", "N", "3", "7.00", "N"},
    };
    QString total = "150.00";
    QString prof = "100.00";
    ApplyRateToRows(rows, 0.05, total, prof);
    EXPECT_EQ(rows[0][colDiscount], "40.00");
    EXPECT_EQ(rows[1][colDiscount], "25.00");
    EXPECT_EQ(rows[2][colDiscount], "");
    EXPECT_EQ(total, "65.00");
    EXPECT_EQ(prof, "25.00");

    // With no rows the total text is left as it was rather than being reformatted.
    QVector<QStringList> none;
    QString untouched = "1,234.00";
    ApplyRateToRows(none, 0.05, untouched, prof);
    EXPECT_EQ(untouched, "1,234.00");
}

TEST(DiscountRules, SaveValues) {
    // An all-digit ID gives I; anything else, including an empty ID, gives O.
    EXPECT_EQ(patientKind("12345"), "I");
    EXPECT_EQ(patientKind("OPD-0001"), "O");
    EXPECT_EQ(patientKind(""), "O");
    EXPECT_EQ(controlNumber(42), "D42");
    // A Y line with discount text "0" is stored, but "0.00", an N line or a blank revenue code is
    // not.
    EXPECT_TRUE(isStoredLine({"LB", "    LAB", "", "", "Y", "", "0"}));
    EXPECT_FALSE(isStoredLine({"LB", "    LAB", "", "", "Y", "", "0.00"}));
    EXPECT_FALSE(isStoredLine({"LB", "    LAB", "", "", "N", "", ""}));
    EXPECT_FALSE(isStoredLine({"", "  ", "", "", "Y", "", "5.00"}));
}

TEST(DiscountRules, SplitPostsMainFirstThenCodesInReverseWithoutDoctors) {
    auto row = [](const char* revenue, const char* description, const char* discount,
                  const char* code) {
        // Each row has 15 columns, and only the four that splitLines reads are filled.
        QStringList r(15);
        r[colRevenue] = revenue;
        r[colDescription] = description;
        r[colDiscount] = discount;
        r[colProblem] = code;
        return r;
    };
    const QVector<QStringList> rows{row("LB", "A", "100.00", ""), row("XR", "B", "50.00", "01"),
                                    row("US", "C", "30.00", "02"), row("MD", "D", "20.00", ""),
                                    row("", "", "", "")};
    // The uncoded LB line becomes MAIN, and the coded lines follow in reverse of the codes given
    // (02, then 01). The MD doctor line and the blank row give no line.
    const QVector<SplitLine> lines = splitLines(rows, {"01", "02"});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].code, "MAIN");
    EXPECT_EQ(lines[0].amount, m("100"));
    EXPECT_EQ(lines[1].code, "02");
    EXPECT_EQ(lines[1].amount, m("30"));
    EXPECT_EQ(lines[2].code, "01");
    EXPECT_EQ(lines[2].amount, m("50"));
}
