/*
 * Table-driven checks of the pure rules behind the out-patient statement. They cover which summary
 * layout a client gets, when the final-statement and letter-head questions are asked, how
 * master-row and slot amounts pair with company names, the per-slot reordering and captions, and
 * the text helpers for guarantee amounts, account lists and the billing-date fallback. Each test
 * calls a free function in soa with literal inputs and touches no database.
 */
#include "soa/statement_rules.h"
#include "soa/visit_rules.h"

#include <gtest/gtest.h>

namespace {

using soa::VisitSummary;

TEST(VisitSummaryRule, FirstMatchingRule) {
    struct Case {
        int defaultPHIC;
        bool masterRow;
        bool columnar;
        const char* client;
        VisitSummary rule;
    };
    // defaultPHIC 1 gives the split whatever the other flags are. A master row gives
    // MultipleCompany for GUTE and TOXA but PHICSummary for NIKO. Without one, a columnar TOXA
    // gets ColumnsThenSecondHMO, NIKO gets Columns or PHICSummary, and QEN falls to Block.
    const Case cases[] = {
        {1, true, true, "KWJ", VisitSummary::PHICSummarySplit},
        {1, false, false, "KWJ", VisitSummary::PHICSummarySplit},
        {0, true, true, "NIKO", VisitSummary::PHICSummary},
        {0, true, false, "NIKO", VisitSummary::PHICSummary},
        {0, true, false, "GUTE", VisitSummary::MultipleCompany},
        {0, true, true, "TOXA", VisitSummary::MultipleCompany},
        {0, false, true, "TOXA", VisitSummary::ColumnsThenSecondHMO},
        {0, false, true, "NIKO", VisitSummary::Columns},
        {0, false, false, "NIKO", VisitSummary::PHICSummary},
        {0, false, false, "QEN", VisitSummary::Block},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soa::visitSummaryRule(c.defaultPHIC, c.masterRow, c.columnar,
                                        QString::fromLatin1(c.client)),
                  c.rule)
            << c.defaultPHIC << c.masterRow << c.columnar << c.client;
}

TEST(VisitSummaryRule, FinalQuestionOnlyForAnOpenBillWithoutTheBIRSequence) {
    EXPECT_TRUE(soa::asksFinalStatement(0, ""));
    EXPECT_FALSE(soa::asksFinalStatement(0, "03/05/2023"));
    // A single space counts as a filled sequence, so the value is not trimmed before it is tested.
    EXPECT_FALSE(soa::asksFinalStatement(0, " "));
    EXPECT_FALSE(soa::asksFinalStatement(1, ""));
}

TEST(VisitLetterhead, AskedOfPRVAtTheLedgersAndTheCompanyButton) {
    struct Case {
        const char* client;
        int index;
        bool asks;
    };
    // For PRV only indexes 4 and 5 go unasked, and KWJ is not asked at either index tried.
    const Case cases[] = {{"PRV", 1, true},  {"PRV", 2, true},  {"PRV", 3, true},
                          {"PRV", 6, true},  {"PRV", 4, false}, {"PRV", 5, false},
                          {"KWJ", 2, false}, {"KWJ", 6, false}};
    for (const Case& c : cases)
        EXPECT_EQ(soa::visitAsksLetterhead(QString::fromLatin1(c.client), c.index), c.asks)
            << c.client << c.index;
}

// Five company names, of which only the first two are filled.
const std::array<QString, 5> kNames{"ACME", "BETA", "", "", ""};

TEST(VisitAmounts, HmoStatementPairsNamesWithTheMasterColumns) {
    const soa::MasterRow row{"PERSONAL", {1000.004, 2500.456, 300, 0, 0, 0}, {}};
    struct Case {
        const char* chooser;
        QVector<double> amounts;
    };
    // Amounts are rounded to two places, so 1000.004 gives 1000.00 and 2500.456 gives 2500.46. A
    // chooser matching names[0] after trimming zeroes column 1. The match is case-sensitive, so
    // "acme" leaves every column.
    const Case cases[] = {
        {"ACME ", {1000.00, 0, 300, 0, 0, 0}},
        {"", {1000.00, 2500.46, 300, 0, 0, 0}},
        {"acme", {1000.00, 2500.46, 300, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soa::hmoStatementAmounts(row, "PERSONAL", kNames, c.chooser), c.amounts)
            << c.chooser;
    // Without a master row all six amounts are zero.
    EXPECT_EQ(soa::hmoStatementAmounts(std::nullopt, "PERSONAL", kNames, ""),
              QVector<double>(6));
}

TEST(VisitAmounts, MultipleCompanyPairsSlotAmountsWithTheNamesByAccount) {
    const std::array<QString, 6> boxes{"2,500.456", "300", "", "", "abc", "1,000"};
    const std::array<QString, 6> slotAccounts{"A1", "B2", "", "H1", "X9", "e5"};
    const soa::MasterRow row{"PERSONAL", {}, {"A1", "B2", "", "", "E5"}};
    // ACME's account A1 is box 0, 2,500.46, in column 1, and BETA's B2 is box 1, 300, in column 2.
    // The fifth master account E5 matches slot e5 regardless of case, so 1,000 goes in column 5
    // even though its name is blank. X9's unparsable box is not in the row and is dropped. When
    // BETA chooses, its column is zeroed and the primary 1234.567 shows as 1234.57 in column 0.
    EXPECT_EQ(soa::multipleCompanyAmounts(row, kNames, 1234.567, slotAccounts, boxes, "BETA"),
              (QVector<double>{1234.57, 2500.46, 0, 0, 0, 1000}));
    // When the master's own primary name chooses, column 0 stays zero and every company keeps its
    // amount.
    EXPECT_EQ(soa::multipleCompanyAmounts(row, kNames, 1234.567, slotAccounts, boxes, "PERSONAL"),
              (QVector<double>{0, 2500.46, 300, 0, 0, 1000}));
    EXPECT_EQ(
        soa::multipleCompanyAmounts(std::nullopt, kNames, 1234.567, slotAccounts, boxes, "BETA"),
        QVector<double>(6));
    // Slot 1 empty in the master, slot 2 filled: the workspace shows that company in its first
    // box, and its amount stays with its name.
    const std::array<QString, 5> gapNames{"", "BETA", "", "", ""};
    const soa::MasterRow gap{"PERSONAL", {}, {"", "B2", "", "", ""}};
    const std::array<QString, 6> gapSlots{"B2", "", "", "H1", "", ""};
    const std::array<QString, 6> gapBoxes{"300", "", "", "", "", ""};
    // Pairing is by account, not by box position: B2 sits in slot 0 but lands in column 2, after
    // its master position 1.
    EXPECT_EQ(soa::multipleCompanyAmounts(gap, gapNames, 70, gapSlots, gapBoxes, "PERSONAL"),
              (QVector<double>{0, 0, 300, 0, 0, 0}));
}

TEST(VisitAmounts, LedgerSlotAmountsAndCompany) {
    const std::array<QString, 6> companies{"ACME", "BETA", "", "PERSONAL", "", ""};
    const std::array<QString, 6> boxes{"2,500.456", "300", "", "1,234.567", "", ""};
    struct Case {
        const char* chooser;
        const char* company;
        QVector<double> amounts;
    };
    const Case cases[] = {
        {"ACME ", "ACME ", {1234.567, 0, 300, 0, 0, 0}},
        {"", "VISIT CO", {0, 2500.46, 300, 0, 0, 0}},
        {"PERSONAL", "PERSONAL", {0, 2500.46, 300, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(soa::ledgerSlotAmounts(companies, boxes, c.chooser), c.amounts) << c.chooser;
        // ledgerCompany returns a non-empty chooser untrimmed and otherwise falls back to the
        // visit's company.
        EXPECT_EQ(soa::ledgerCompany("VISIT CO", c.chooser), c.company);
    }
}

TEST(VisitPerSlot, PrintedSlotBlankedAndCaptioned) {
    const std::array<QString, 6> accounts{"C0", "C1", "C2", "P3", "C4", "C5"};
    const std::array<double, 6> amounts{10, 11, 12, 13, 14, 15};
    // The primary slot 3 leads, followed by slots 0, 1, 2, 4 and 5, with the printed slot blanked.
    EXPECT_EQ(soa::perSlotAccounts(accounts, 3), (QStringList{"", "C0", "C1", "C2", "C4", "C5"}));
    EXPECT_EQ(soa::perSlotAmounts(amounts, 3), (QVector<double>{0, 10, 11, 12, 14, 15}));
    EXPECT_EQ(soa::perSlotAccounts(accounts, 4), (QStringList{"P3", "C0", "C1", "C2", "", "C5"}));
    EXPECT_EQ(soa::perSlotAmounts(amounts, 4), (QVector<double>{13, 10, 11, 12, 0, 15}));
    // Slots 0 to 2 are numbered one higher and slots 4 and 5 keep their own number.
    const std::pair<int, const char*> captions[] = {{3, "Primary Account"}, {0, "Company 1"},
                                                    {1, "Company 2"},       {2, "Company 3"},
                                                    {4, "Company 4"},       {5, "Company 5"}};
    for (const auto& [slot, name] : captions)
        EXPECT_EQ(soa::perSlotCaption(slot),
                  QStringLiteral("Summarized Statement Of Accounts (%1)").arg(name));
}

TEST(VisitPhicTexts, CreditAccountsAndFallbacks) {
    // A zero or unparsable guarantee prints nothing, and any other value gets thousands separators
    // and two decimals.
    EXPECT_EQ(soa::guaranteeText("0.00"), "");
    EXPECT_EQ(soa::guaranteeText("abc"), "");
    EXPECT_EQ(soa::guaranteeText("15000"), "15,000.00");
    // Entries are trimmed and blanks dropped, and every kept name is followed by a semicolon,
    // including the last.
    EXPECT_EQ(soa::accountsText({" ACME ", "", "BETA", "PERSONAL", "  ", ""}),
              "ACME;BETA;PERSONAL;");
    // An empty first date falls back to the billing date.
    EXPECT_EQ(soa::withBillingFallback("", "03/05/2023"), "03/05/2023");
    EXPECT_EQ(soa::withBillingFallback("03/04/2023", "03/05/2023"), "03/04/2023");
}

} // namespace
