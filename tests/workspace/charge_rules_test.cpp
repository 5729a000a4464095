/*
 * Tests the pure rules behind the charge-entry grid: how a typed amount becomes the posted one,
 * how one slip reference serves a save, and which room and VAT text a line gets. Further tests
 * cover void-code matching, totals, cell-to-cell movement, column locks, price lookups, adjustment
 * picks, duplicate and amount checks, key filtering and partial-cancellation amounts. Each test
 * calls a rule function directly on strings or EntryLine values, with no database or widgets.
 */
#include "components/code_records.h"
#include "workspace/charge_rules.h"
#include "workspace/exam_sections.h"

#include <gtest/gtest.h>

using namespace workspace;

namespace {

// Only the columns these rules read are set; quantity and reference stay empty.
EntryLine line(const QString& code, const QString& item, const QString& amount = {},
               const QString& kind = {}, const QString& group = {}) {
    EntryLine l;
    l[colDeptCode] = code;
    l[colItemCode] = item;
    l[colAmount] = amount;
    l[colKind] = kind;
    l[colLedgerGroup] = group;
    return l;
}

TEST(ChargeRules, PostedAmountIsNegatedUnlessPostingCharges) {
    // Mode matches case-insensitively, and anything but update bill negates, even an empty mode.
    // The comma is dropped, two places are kept, and text that is not a number posts as 0.00.
    const struct {
        const char* mode;
        const char* amount;
        const char* posted;
    } cases[] = {{"UPDATE BILL", "1,250.50", "1250.50"},
                 {"update bill", "100", "100.00"},
                 {"ADJUST BILL", "150", "-150.00"},
                 {"", "150", "-150.00"},
                 {"ADJUST BILL", "abc", "0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(postedAmountText(c.mode, c.amount), c.posted) << c.mode << " " << c.amount;
}

TEST(ChargeRules, OneSlipServesTheLinesOfASave) {
    // Counts how often the slip source is called while one SlipReferences serves every line.
    const auto run = [](const QString& mode, const QStringList& own, int& draws) {
        SlipReferences refs([&draws] {
            ++draws;
            return QStringLiteral("S");
        });
        QStringList out;
        for (const QString& r : own)
            out << refs.forLine(mode, r);
        return out;
    };
    int draws = 0;
    EXPECT_EQ(run(updateBillMode(), {"", "", ""}, draws), QStringList({"S", "S", "S"}));
    EXPECT_EQ(draws, 1);
    draws = 0;
    // A typed R7 replaces the slip for its own line and for the blank lines after it.
    EXPECT_EQ(run(updateBillMode(), {"", "R7", ""}, draws), QStringList({"S", "R7", "R7"}));
    draws = 0;
    EXPECT_EQ(run(adjustBillMode(), {"", "R5"}, draws), QStringList({"", "R5"}));
    // A blank adjust line before any typed reference leaves its reference empty yet still draws
    // once; with the typed reference first, as below, nothing is drawn.
    EXPECT_EQ(draws, 1);
    draws = 0;
    EXPECT_EQ(run(adjustBillMode(), {"R5", ""}, draws), QStringList({"R5", ""}));
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(prefixedSlip("000000000000042", "BI2", PrefixPlace::Before), "BI2000000000000042");
    EXPECT_EQ(prefixedSlip("000000000000042", "BI2", PrefixPlace::After), "000000000000042BI2");
}

TEST(ChargeRules, RoomOfALine) {
    // In update mode an RA line uses its own trimmed room; other codes with a blank room fall back
    // to the trimmed account room.
    EXPECT_EQ(lineRoom(updateBillMode(), "RA", "R9", " 201 ", "101"), "201");
    EXPECT_EQ(lineRoom(updateBillMode(), "LB", "R9", "  ", " 101 "), "101");
    // In adjust mode an RA line takes the third argument instead.
    EXPECT_EQ(lineRoom(adjustBillMode(), "RA", "R9", "201", "101"), "R9");
    EXPECT_EQ(lineRoom(adjustBillMode(), "LB", "R9", "", "101"), "101");
}

TEST(ChargeRules, DoctorVat) {
    // Extracts the VAT inside a fee: 1120 x 0.12 / 1.12 = 120; the other results keep their long
    // fractions instead of being rounded to cents.
    EXPECT_EQ(doctorVatText("1120.00"), "120");
    EXPECT_EQ(doctorVatText("1000.00"), "107.142857142857");
    EXPECT_EQ(doctorVatText("500.00"), "53.5714285714285");
}

TEST(ChargeRules, VoidAndMatchCodes) {
    // The mapped value is used only when the first argument is true and the value is present,
    // non-null and non-empty.
    EXPECT_EQ(matchCode(false, "VR", QVariant("XV")), "VR");
    EXPECT_EQ(matchCode(true, "VR", QVariant("XV")), "XV");
    EXPECT_EQ(matchCode(true, "VR", std::nullopt), "VR");
    EXPECT_EQ(matchCode(true, "RD", QVariant()), "RD");
    EXPECT_EQ(matchCode(true, "RD", QVariant("")), "RD");
}

TEST(ChargeRules, LineAmount) {
    // Quantity is read from its leading digits, so 2abc is 2 and 1,5 is 1, and +-. gives 0; the
    // result carries thousands separators.
    EXPECT_EQ(lineAmountText("2", "1,250.50"), "2,501.00");
    EXPECT_EQ(lineAmountText("2abc", "10"), "20.00");
    EXPECT_EQ(lineAmountText("+-.", "10"), "0.00");
    EXPECT_EQ(lineAmountText("1,5", "10"), "10.00");
}

TEST(ChargeRules, GrossSubtractsCreditsAndDoctorsFeesOutsideGroupF) {
    const std::vector<EntryLine> lines{
        line("LB", "A", "1,000.00", "D"), line("CR", "B", "200.00", "C"),
        line("MD", "D1", "300.00", "P", "S"), line("MD", "D2", "50.00", "P", "F"), line("", "")};
    // 1,000 - 200 credit - 300 doctor's fee in group S + 50 doctor's fee in group F = 550; the
    // empty line adds nothing.
    EXPECT_EQ(grossTotalText(lines), "550.00");
}

TEST(ChargeRules, NextCell) {
    // From row 1 column 3 the move skips to column 6, and from column 7 to column 15 on the same
    // row. With the other lock set, column 7 of row 4 wraps to column 1 of row 5. Column 15 of row
    // 39 of 39 reports the limit.
    const ColumnLocks locks = initialEntryLocks(false);
    auto next = nextEntryCell(locks, 1, 3, 39);
    EXPECT_EQ(next.column, 6);
    next = nextEntryCell(locks, 1, 7, 39);
    EXPECT_EQ(next.row, 1);
    EXPECT_EQ(next.column, 15);
    next = nextEntryCell(initialEntryLocks(true), 4, 7, 39);
    EXPECT_EQ(next.row, 5);
    EXPECT_EQ(next.column, 1);
    next = nextEntryCell(locks, 39, 15, 39);
    EXPECT_TRUE(next.limitReached);
}

TEST(ChargeRules, DeptCodeRulesInUpdateBill) {
    // Y, like an empty first argument, leaves the price open, and the cursor goes on to the item
    // code.
    auto rule = deptCodeRule("Y", "D", "LB", "");
    EXPECT_EQ(rule.lockPrice, false);
    EXPECT_EQ(rule.lockItemCode, false);
    EXPECT_EQ(rule.nextColumn, colItemCode);
    rule = deptCodeRule("N", "P", "MD", "");
    EXPECT_FALSE(rule.lockPrice);
    EXPECT_EQ(rule.lockItemCode, false);
    EXPECT_EQ(rule.nextColumn, colItemCode);
    rule = deptCodeRule("N", "D", "XR", "");
    EXPECT_EQ(rule.lockPrice, true);
    EXPECT_EQ(rule.lockItemCode, false);
    EXPECT_EQ(rule.nextColumn, colItemCode);
    // An RA line locks the item code and jumps to the document number; with only one of the two
    // client codes shown is it priced from the room rate with its amount locked.
    rule = deptCodeRule("N", "D", "RA", "ZUMA");
    EXPECT_EQ(rule.lockPrice, false);
    EXPECT_EQ(rule.lockItemCode, true);
    EXPECT_TRUE(rule.priceFromRoomRate);
    EXPECT_TRUE(rule.lockAmount);
    EXPECT_EQ(rule.nextColumn, colDocNum);
    rule = deptCodeRule("N", "D", "RA", "QEN");
    EXPECT_FALSE(rule.priceFromRoomRate);
    EXPECT_FALSE(rule.lockAmount);
    rule = deptCodeRule("", "D", "XR", "");
    EXPECT_FALSE(rule.lockPrice);
    EXPECT_FALSE(rule.lockItemCode);
    EXPECT_EQ(rule.nextColumn, colItemCode);
}

TEST(ChargeRules, DocNumNextColumn) {
    // With N, an XR line locks its price and moves to quantity, and an MD line has no next column;
    // every other case shown goes to the price.
    EXPECT_EQ(docNumRule("Y", "LB", "LB").nextColumn, colPrice);
    EXPECT_EQ(docNumRule("", "XR", "XR").nextColumn, colPrice);
    const auto exam = docNumRule("N", "XR", "XR");
    EXPECT_EQ(exam.lockPrice, true);
    EXPECT_EQ(exam.nextColumn, colQuantity);
    EXPECT_FALSE(docNumRule("N", "MD", "MD").nextColumn);
    const auto other = docNumRule("N", "PH", "PH");
    EXPECT_EQ(other.lockPrice, false);
    EXPECT_EQ(other.nextColumn, colPrice);
}

TEST(ChargeRules, DocNumForACodeWithoutAWithItemsValueInEachGeneration) {
    const struct {
        const char* code;
        bool noValueItemised; // the first generation
        std::optional<bool> lockPrice;
        std::optional<int> next;
    } cases[] = {{"XR", true, false, colPrice},
                 {"XR", false, true, colQuantity},
                 {"MD", true, false, colPrice},
                 {"MD", false, std::nullopt, std::nullopt},
                 {"PH", false, false, colPrice}};
    for (const auto& c : cases) {
        // With an empty with-items value the last argument decides. True opens the price for XR
        // and MD alike, and false gives them their N behaviour.
        const DocNumRule rule = docNumRule("", c.code, c.code, EntryRules::Admission,
                                           c.noValueItemised);
        EXPECT_EQ(rule.lockPrice, c.lockPrice) << c.code << c.noValueItemised;
        EXPECT_EQ(rule.nextColumn, c.next) << c.code << c.noValueItemised;
    }
}

TEST(ChargeRules, RoomClassPrice) {
    components::RatedItem item;
    item.RateC = base::Money::fromString("350.456");
    // The class rate is rounded to cents, 350.456 to 350.46. The class letter is case-sensitive,
    // and a blank or unknown class prices at 0.
    EXPECT_DOUBLE_EQ(roomClassPrice("C", item), 350.46);
    EXPECT_DOUBLE_EQ(roomClassPrice("", item), 0);
    EXPECT_DOUBLE_EQ(roomClassPrice("I", item), 0);
    item.RateC = base::Money::fromString("100");
    EXPECT_DOUBLE_EQ(roomClassPrice("c", item), 0);
    item.RateH = base::Money::fromString("12.5");
    EXPECT_DOUBLE_EQ(roomClassPrice("H", item), 12.5);
}

TEST(ChargeRules, ExamListKinds) {
    // examListKind ignores case while IsExamSection does not.
    EXPECT_EQ(examListKind("lb"), 18);
    EXPECT_EQ(examListKind("EL"), 17);
    EXPECT_EQ(examListKind("MD"), 0);
    EXPECT_TRUE(IsExamSection("XR"));
    EXPECT_TRUE(IsExamSection("EL"));
    EXPECT_FALSE(IsExamSection("xr"));
    EXPECT_FALSE(IsExamSection("MD"));
    EXPECT_FALSE(IsExamSection(""));
}

TEST(ChargeRules, AdjustPick) {
    using R = AdjustPick::Refusal;
    const base::Money none;
    // A PY line referenced OR123 is refused as a payment, unlike CS9 or an FP line; a negative
    // quantity is refused as a cancellation.
    EXPECT_EQ(adjustPick("PY", "OR123", 1, none).refusal, R::Payment);
    EXPECT_EQ(adjustPick("PY", "CS9", 1, none).refusal, R::None);
    EXPECT_EQ(adjustPick("FP", "or1", 1, none).refusal, R::None);
    EXPECT_EQ(adjustPick("LB", "C1", -1, none).refusal, R::Cancellation);
    // A quantity of 0 is taken as 1, so 500 gives a price and amount of 500; 1500 over 3 gives a
    // unit price of 500.
    auto pick = adjustPick("LB", "C1", 0, base::Money::fromString("500"));
    EXPECT_EQ(pick.price, "500.00");
    EXPECT_EQ(pick.amount, "500.00");
    pick = adjustPick("LB", "C1", 3, base::Money::fromString("1500"));
    EXPECT_EQ(pick.price, "500.00");
    EXPECT_EQ(pick.quantity, "3");
    EXPECT_EQ(pick.amount, "1,500.00");
}

TEST(ChargeRules, DoctorPrice) {
    const auto a = base::Money::fromString("800"), s = base::Money::fromString("1200");
    // S001 takes the second amount and A12 the first; any other code leaves the price unset and
    // clears the quantity.
    EXPECT_EQ(doctorPrice("S001", a, s).price, QString("1200.00"));
    EXPECT_EQ(doctorPrice("A12", a, s).price, QString("800.00"));
    const auto other = doctorPrice("D7", a, s);
    EXPECT_FALSE(other.price);
    EXPECT_TRUE(other.clearQuantity);
}

TEST(ChargeRules, DuplicateEntry) {
    const std::vector<EntryLine> lines{line("LB", "CBC"), line("XR", "CBC")};
    // The line at the given index is skipped, and the code comparison is case-sensitive.
    EXPECT_TRUE(IsDuplicateEntry(lines, 1, "LB", "CBC"));
    EXPECT_FALSE(IsDuplicateEntry(lines, 0, "LB", "CBC"));
    EXPECT_FALSE(IsDuplicateEntry(lines, 1, "lb", "CBC"));
}

TEST(ChargeRules, EntryAmounts) {
    // 0.004 counts as no amount. A negative doctor's fee has its own message. A fully empty line
    // passes, but a blank-space code is still checked. Unreadable text needs an amount.
    const struct {
        EntryLine line;
        const char* message; // nullptr: passes
    } cases[] = {
        {line("XR", "X1", "0.004", "D"), "Enter the AMOUNT for the exam X1."},
        {line("MD", "DR1", "0", "P"), "Enter the AMOUNT for the exam DR1."},
        {line("MD", "DR1", "-5", "P"),
         "You are not allowed to enter a negative amount for the exam.DR1."},
        {line("", "", "0", ""), nullptr},
        {line(" ", "X2", "0", ""), "Enter the AMOUNT for the exam X2."},
        {line("LB", "L1", "abc", "D"), "Enter the AMOUNT for the exam L1."},
        {line("LB", "L1", "1,250.50", "D"), nullptr},
    };
    for (const auto& c : cases) {
        const auto fault = ValidateEntryAmounts({c.line});
        if (c.message) {
            ASSERT_TRUE(fault) << c.message;
            EXPECT_EQ(fault->message, c.message);
        } else {
            EXPECT_FALSE(fault) << fault->message.toStdString();
        }
    }
    const auto first = ValidateEntryAmounts(
        {line("LB", "L1", "10"), line("LB", "L2", "0"), line("XR", "X", "-1")});
    ASSERT_TRUE(first);
    // Index 1 is reported: the first failing line wins over the negative one after it.
    EXPECT_EQ(first->index, 1);
}

TEST(ChargeRules, AdjustQuantityAndKeyFilters) {
    EXPECT_FALSE(quantityWithinPosted("5", "3"));
    EXPECT_TRUE(quantityWithinPosted("3", "3"));
    EXPECT_TRUE(quantityWithinPosted("2", "3"));
    // Column 2 keeps digits, minus, point and backspace and drops letters; column 1 upper-cases.
    EXPECT_EQ(filterEntryKey(2, "a"), "");
    EXPECT_EQ(filterEntryKey(2, "5"), "5");
    EXPECT_EQ(filterEntryKey(2, "-"), "-");
    EXPECT_EQ(filterEntryKey(2, "."), ".");
    EXPECT_EQ(filterEntryKey(2, "\b"), "\b");
    EXPECT_EQ(filterEntryKey(1, "x"), "X");
}

TEST(ChargeRules, HourlyCaption) {
    EXPECT_EQ(hourlyRateCaption(150, "5", 750),
              "ROOM => Hourly Rate: 150.00 | Hours: 5 | Amount: 750.00");
    EXPECT_EQ(hourlyRateCaption(1234.5, "10", 12345),
              "ROOM => Hourly Rate: 1,234.50 | Hours: 10 | Amount: 12,345.00");
}

// Partial cancellations of a line of 3 posted for 100.01 (unit price shown 33.34) never add up
// to more than was posted: the one that takes the last of the quantity takes what remains.
TEST(ChargeRules, CancellationsOfARoundedPriceAddUpToThePosting) {
    struct Case {
        const char* quantity;
        qint32 leftQuantity;
        const char* leftAmount;
        const char* expected;
    };
    // Each row cancels a quantity from a line with the given quantity and amount still left,
    // expecting the amount shown.
    const Case cases[] = {
        {"1", 3, "100.01", "33.34"},  {"2", 3, "100.01", "66.68"}, {"3", 3, "100.01", "100.01"},
        {"1", 2, "66.67", "33.34"},   {"2", 2, "66.67", "66.67"},  {"1", 1, "33.33", "33.33"},
        {"5", 3, "100.01", "100.01"},
    };
    for (const Case& c : cases) {
        // The rest cell packs the quantity and amount left, and pickedRestQuantity reads the
        // quantity back out.
        const QString rest = pickedRestCell(c.leftQuantity, base::Money::fromString(c.leftAmount));
        EXPECT_EQ(pickedRestQuantity(rest), QString::number(c.leftQuantity));
        // 3 of 3 takes the 100.01 left, not 3 x 33.34 = 100.02; 5 of 3 is capped the same way, and
        // 1 of the last 1 takes the 33.33 remaining.
        EXPECT_EQ(cancellationAmountText(c.quantity, "33.34", rest), c.expected)
            << c.quantity << " of " << c.leftQuantity;
    }
    // A line that was not picked: quantity times price.
    EXPECT_EQ(cancellationAmountText("3", "33.34", QString()), "100.02");
    // An empty rest cell yields an empty quantity.
    EXPECT_EQ(pickedRestQuantity(QString()), QString());
}

} // namespace
