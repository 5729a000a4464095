/*
 * Checks the partition rules on their own. It covers how payer slots become an ordered account
 * list and numbered elements, and how hospital charge records fill the grid. It also covers the
 * plain arithmetic for excesses, share totals, balances, per-line allocation verdicts and the save
 * gate. FakeSlots holds companies, amounts and accounts keyed by slot number, so each case sets
 * only the slots it needs. Amounts go in as loosely typed strings and mostly come out grouped by
 * thousands with two decimals, which nearly every expectation relies on.
 */
#include "db/recordset.h"
#include "fake_slots.h"
#include "partition/allocation_rules.h"
#include "partition/partition_grids.h"
#include "partition/payer_slots.h"
#include "ui/ctlGrid.h"

#include <gtest/gtest.h>

namespace {

using partition::AllocationRules;
using Rules = AllocationRules;
using base::Money;
using testkit::FakeSlots;

// Wraps Money::fromDouble so the share totals can be compared against plain numbers such as
// money(1500).
Money money(double value) {
    return Money::fromDouble(value);
}

// First- and second-generation in-patient workspaces number their payer slots differently, so the
// slot tests run against each kind.
const workspace::WorkspaceKind kFirstInPatient{workspace::Generation::First,
                                               workspace::PatientKind::InPatient};
const workspace::WorkspaceKind kSecondInPatient{workspace::Generation::Second,
                                                workspace::PatientKind::InPatient};

// A slot holding only spaces shows as an empty entry, and " ACME " shows as "ACME". The primary
// name leads the list and its own slot 3 is not listed again. Yet match returns no element for
// "ACME".
TEST(PayerSlots, ListTrimsEntriesButKeepsBlankOnes) {
    FakeSlots ws;
    ws.companies = {{0, "  "}, {1, " ACME "}, {2, "BETA"}, {3, "MAIN CO"}};
    EXPECT_EQ(partition::accountList(kFirstInPatient, ws, "MAIN CO"),
              QStringList({"MAIN CO", "", "ACME", "BETA"}));
    EXPECT_EQ(partition::PayerSlots::match(kFirstInPatient, ws, "ACME", false), std::nullopt);
}

TEST(PayerSlots, ElementsFollowThePrimaryThenTheOtherSlots) {
    FakeSlots ws;
    ws.companies = {{3, "MAIN"}, {0, "ZERO"}, {1, "ONE"}, {2, "TWO"}, {4, "FOUR"}, {5, "FIVE"}};
    // Slot 0's empty amount reads as 0, and "12,345.5" parses despite its grouping comma.
    ws.amounts = {{3, "12,345.5"}, {0, ""}};
    ws.accounts = {{3, "C3 "}, {5, "C5"}};
    partition::PayerSlots payers;
    // Element 0 is the primary's slot, 3 here. The other slots follow in order with slot 3
    // skipped, so slots 0 to 2 become elements 1 to 3 and slots 4 and 5 stay elements 4 and 5.
    payers.fill(kFirstInPatient, ws, "MAIN");
    EXPECT_EQ(payers.element(0).amount, 12345.5);
    // shownAmount groups thousands and pads to two decimals, so 12345.5 becomes "12,345.50".
    EXPECT_EQ(Rules::shownAmount(money(payers.element(0).amount)), "12,345.50");
    EXPECT_EQ(payers.element(1).amount, 0);
    // Account numbers are kept as stored, trailing space included.
    EXPECT_EQ(payers.element(0).accountNum, "C3 ");
    EXPECT_EQ(payers.element(5).accountNum, "C5");
    EXPECT_EQ(payers.element(1).company, "ZERO");
    EXPECT_EQ(payers.element(2).company, "ONE");

    // Each company maps to the element fill gave it. TWO sits in slot 2 but is element 3, because
    // slot 3 moved to the front.
    const QList<std::pair<QString, int>> matches{{"MAIN", 0}, {"ZERO", 1}, {"ONE", 2},
                                                 {"TWO", 3},  {"FOUR", 4}, {"FIVE", 5}};
    for (const auto& [name, element] : matches)
        EXPECT_EQ(partition::PayerSlots::match(kFirstInPatient, ws, name, true), element);

    ws.companies[1] = "MAIN"; // the first in slot order wins
    EXPECT_EQ(partition::PayerSlots::match(kFirstInPatient, ws, "MAIN", true), 0);
}

TEST(PayerSlots, SecondInPatientReadsItsPrimarySlotFirstAndTheFurtherSlots) {
    FakeSlots ws;
    // Here element 0 comes from the separate primary slot 13, outside the 0 to 9 range of the
    // further slots.
    ws.primary = 13;
    ws.companies = {{13, "PRIMARY HMO"}, {3, "THREE"}, {5, "FIVE"}, {7, "SEVEN"}};
    ws.accounts = {{13, "P13"}, {3, "C3"}, {7, "C7"}};
    ws.amounts = {{13, "10,000.00"}, {3, "1,500.00"}, {7, "2,500.00"}};
    partition::PayerSlots payers;
    payers.fill(kSecondInPatient, ws, "PRIMARY HMO");
    // Slot 13 is element 0, then slots 0 to 9 as elements 1 to 10.
    EXPECT_EQ(payers.element(0).accountNum, "P13");
    EXPECT_EQ(payers.element(0).amount, 10000);
    EXPECT_EQ(payers.element(4).accountNum, "C3");
    EXPECT_EQ(payers.element(8).accountNum, "C7");
    EXPECT_EQ(partition::PayerSlots::match(kSecondInPatient, ws, "PRIMARY HMO", true), 0);
    // Each further slot n lands at element n + 1: THREE in slot 3 is 4, FIVE is 6 and SEVEN is 8.
    EXPECT_EQ(partition::PayerSlots::match(kSecondInPatient, ws, "THREE", true), 4);
    EXPECT_EQ(partition::PayerSlots::match(kSecondInPatient, ws, "FIVE", true), 6);
    // With the flag false, slot 7 is still found. With it true, the next check shows it is not.
    EXPECT_EQ(partition::PayerSlots::match(kSecondInPatient, ws, "SEVEN", false), 8);
    // The master keeps the primary and slots 0 to 5 only.
    EXPECT_EQ(partition::PayerSlots::match(kSecondInPatient, ws, "SEVEN", true), std::nullopt);
    // Seven master amounts: the primary plus slots 0 to 5.
    EXPECT_EQ(payers.masterAmounts(kSecondInPatient).size(), 7);
    // Slots the fake leaves unset add nothing to the list, unlike the spaces-only slot of the
    // first test, which shows as "".
    EXPECT_EQ(partition::accountList(kSecondInPatient, ws, "PRIMARY HMO"),
              QStringList({"PRIMARY HMO", "THREE", "FIVE", "SEVEN"}));
}

// Builds a recordset in the column order the hospital loader reads. Each inner list is one row and
// must line up with the eleven names.
db::Recordset hospitalRecords(const QList<QVariantList>& rows) {
    db::Recordset rs({"MedicareType", "TransType", "PHIC", "RevenueID", "Description", "Amount",
                      "Discount", "hmo", "ItemID", "DrCr", "LGRP"},
                     {});
    for (const auto& row : rows)
        rs.addRow(QVector<QVariant>(row.begin(), row.end()));
    return rs;
}

TEST(HospitalGrid, CategoryRowsLinesAndOneTrailingRow) {
    ui::ctlGrid grid;
    ui::ctlGrid fees;
    partition::setUpGrids(grid, fees, false);
    // A TransType "1" record opens its MedicareType's title row and carries the PHIC. A second "1"
    // record of the same type gives a row with only its PHIC, 250. A change to type "3" inserts a
    // title row with no PHIC before the LAB line.
    partition::loadHospitalCharges(
        grid, hospitalRecords({{"1", "1", 500, "", "", 0, 0, 0, "", "", ""},
                               {"1", "0", 0, "RB", "ROOM", 5000, 0, 0, "", "D", "R"},
                               {"1", "0", 300, "NU", "NURSING", 2000, 100, 1500, "", "D", "R"},
                               {"1", "1", 250, "", "", 0, 0, 0, "", "", ""},
                               {"3", "0", 0, "LB", "LAB", 450, 0, 0, "", "D", "L"}}));
    // Line rows show code, ">>" description, amount, discount, PHIC (blank when 0), HMO share,
    // excess, item, DrCr, LGRP and type. The excess is amount less discount, PHIC and HMO, e.g.
    // NURSING 2,000 - 100 - 300 - 1,500 = 100.
    const QList<QStringList> expected{
        {"", "ROOM AND BOARD", "", "", "500.00", "", "", "", "", "", "1"},
        {"RB", ">>ROOM", "5,000.00", "0.00", "", "0.00", "5,000.00", "", "D", "R", "1"},
        {"NU", ">>NURSING", "2,000.00", "100.00", "300.00", "1,500.00", "100.00", "", "D", "R",
         "1"},
        {"", "", "", "", "250.00", "", "", "", "", "", ""},
        {"", "LAB/X-RAY/OTHERS", "", "", "", "", "", "", "", "", "3"},
        {"LB", ">>LAB", "450.00", "0.00", "", "0.00", "450.00", "", "D", "L", "3"},
    };
    // Row 0, six loaded rows from row 1 and one empty trailing row at 7 make eight.
    ASSERT_EQ(grid.Rows(), 8);
    for (int r = 0; r < expected.size(); ++r)
        for (int c = 0; c < 11; ++c)
            EXPECT_EQ(grid.GetText(r + 1, c), expected[r][c]) << r + 1 << "," << c;
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(grid.GetText(7, c), "");
    // Only title rows count; neither the loaded line at row 2 nor the empty trailing row does.
    EXPECT_TRUE(partition::isCategoryRow(grid, 1));
    EXPECT_FALSE(partition::isCategoryRow(grid, 2));
    EXPECT_FALSE(partition::isCategoryRow(grid, 7));

    ui::ctlGrid untouched;
    untouched.setCols(11);
    // With no records the grid still ends with two rows.
    partition::loadHospitalCharges(untouched, hospitalRecords({}));
    EXPECT_EQ(untouched.Rows(), 2);
}

TEST(HospitalGrid, CategoryTitlesAndAStartingCodeX) {
    const QList<std::pair<QString, QString>> titles{
        {"1", "ROOM AND BOARD"}, {"2", "DRUGS AND MEDICINES"}, {"3", "LAB/X-RAY/OTHERS"},
        {"4", "OPERATING ROOM"}, {"5", "REVENUE CHARGES"},     {"", "REVENUE CHARGES"}};
    // Codes 1 to 5 have their own titles, and an empty code falls back to REVENUE CHARGES, the
    // same as code 5.
    for (const auto& [code, title] : titles)
        EXPECT_EQ(Rules::categoryTitle(code), title);

    ui::ctlGrid grid;
    grid.setCols(11);
    // With a first record of type "X", the line itself lands in row 1, so no title row precedes
    // it.
    partition::loadHospitalCharges(
        grid, hospitalRecords({{"X", "0", 0, "OR", "OR", 1, 0, 0, "", "", ""}}));
    EXPECT_EQ(grid.GetText(1, 0), "OR");
}

TEST(Excess, LoadEditAndFeeLines) {
    // The loaded excess is amount less discount, PHIC and the HMO text, which may carry commas:
    // 2000 - 100 - 300 - 1500 = 100.
    EXPECT_EQ(Rules::loadedHospitalExcess(2000, 100, 300, "1500.00"), "100.00");
    EXPECT_EQ(Rules::loadedHospitalExcess(2000, 100, 300, "1,500.00"), "100.00");
    EXPECT_EQ(Rules::loadedHospitalExcess(20000, 0, 0, "1,500.00"), "18,500.00");
    // After an edit, the first value is reduced by every listed share, and an empty string counts
    // as zero, so 2000 - 100 = 1,900.
    EXPECT_EQ(Rules::excessAfterEdit("2000.00", {"100.00", "300.00", "1,500.00"}), "100.00");
    EXPECT_EQ(Rules::excessAfterEdit("2000.00", {"100.00", "", "0.00"}), "1,900.00");
    // Unreadable input counts as zero: "abc" leaves 5000 - 1000 - 1200 = 2,800, while "1,500"
    // gives 1,300.
    const QList<std::pair<QString, QString>> fees{
        {"1500", "1,300.00"}, {"1,500", "1,300.00"}, {"abc", "2,800.00"}};
    for (const auto& [typed, excess] : fees)
        EXPECT_EQ(Rules::excessAfterEdit("5000.00", {"1000.00", "1200.00", typed, "0.00"}), excess)
            << typed.toStdString();
    // applyAllShare subtracts the listed shares the same way and keeps cents: 1334.50 - 100 =
    // 1,234.50.
    EXPECT_EQ(Rules::applyAllShare("2000.00", {"100.00", ""}), "1,900.00");
    EXPECT_EQ(Rules::applyAllShare("5000.00", {"1000.00", "0.00", "1200.00"}), "2,800.00");
    EXPECT_EQ(Rules::applyAllShare("1334.50", {"100.00", ""}), "1,234.50");
}

TEST(Totals, ShareTotalsAndWhatRemainsOfTheBill) {
    // The HMO amount is both shares, 2,500. The secondary columns hold what remains of each bill,
    // 12,345.5 - 1,500 and 5,000 - 1,000, and the excess is their sum, 14,845.50.
    Rules::Totals t = Rules::computeTotals(money(1500), money(1000), "12345.5", "5000");
    EXPECT_EQ(t.hmoAmount, "2,500.00");
    EXPECT_EQ(t.primaryHB, "1,500.00");
    EXPECT_EQ(t.primaryPF, "1,000.00");
    EXPECT_EQ(t.secondaryHB, "10,845.50");
    EXPECT_EQ(t.secondaryPF, "4,000.00");
    EXPECT_EQ(t.excess, "14,845.50");

    // Zero shares leave the whole bill as secondary and as excess: 12,345.50 + 5,000 = 17,345.50.
    t = Rules::computeTotals(Money(), Money(), "12345.5", "5000");
    EXPECT_EQ(t.hmoAmount, "0.00");
    EXPECT_EQ(t.secondaryHB, "12,345.50");
    EXPECT_EQ(t.excess, "17,345.50");

    // The personal variant swaps roles. The remainders fill the primary columns and the HMO
    // amount, while the shares become the excess (2,500) and secondary HB (1,500).
    t = Rules::computeTotalsPersonal(money(1500), money(1000), "12345.5", "5000");
    EXPECT_EQ(t.primaryHB, "10,845.50");
    EXPECT_EQ(t.primaryPF, "4,000.00");
    EXPECT_EQ(t.hmoAmount, "14,845.50");
    EXPECT_EQ(t.excess, "2,500.00");
    EXPECT_EQ(t.secondaryHB, "1,500.00");
}

TEST(Totals, HospitalSharesSkipCategoryRows) {
    ui::ctlGrid hospital;
    ui::ctlGrid fees;
    partition::setUpGrids(hospital, fees, false);
    // Row 1 is a title row with a stray 99 in the share column. hospitalShares skips it and sums
    // only line rows, giving 1,500. Fee shares read column 6, where the unformatted 1000 on row 2
    // still counts.
    hospital.setRows(4);
    hospital.SetText(1, 1, "ROOM AND BOARD");
    hospital.SetText(1, 5, "99");
    hospital.SetText(2, 0, "RB");
    hospital.SetText(2, 5, "1,500.00");
    fees.setRows(3);
    fees.SetText(2, 6, "1000");
    EXPECT_EQ(partition::hospitalShares(hospital), money(1500));
    EXPECT_EQ(partition::feeShares(fees), money(1000));
}

TEST(Balance, PartitionLessTheItemisedTotal) {
    // The result is the partition less the itemised total, which may go negative; two empty
    // strings give 0.00.
    EXPECT_EQ(Rules::balance("10,000.00", "2,000.00"), "8,000.00");
    EXPECT_EQ(Rules::balance("10,000.00", "10,500.00"), "-500.00");
    EXPECT_EQ(Rules::balance("", ""), "0.00");
}

// One verdict case: the latest other-account allocation if there is one, the share typed on the
// line, and the expected verdict.
struct CheckCase {
    std::optional<Rules::OtherAllocation> other;
    double share;
    Rules::Verdict verdict;
};

TEST(AllocationCheck, LineAgainstTheLatestOtherAccount) {
    using V = Rules::Verdict;
    using O = Rules::OtherAllocation;
    // Without another allocation a line passes. With one, a first value of 0 or null means
    // exhausted and a negative one gives Neither. With a positive first value and a nonzero
    // second, a share equal to the first passes, a smaller one asks and a larger one is
    // over-allocated. A zero second value passes any share.
    const QList<CheckCase> cases{
        {std::nullopt, 700, V::Pass},
        {O{500, 200}, 500, V::Pass},
        {O{500, 200}, 300, V::Ask},
        {O{500, 200}, 600, V::RefuseOverAllocated},
        {O{0, 200}, 100, V::RefuseExhausted},
        {O{QVariant(), 200}, 100, V::RefuseExhausted},
        {O{500, 0}, 900, V::Pass},
        {O{-50, 200}, 100, V::Neither},
        {O{-50, 0}, 100, V::Neither},
        {O{QVariant(), 0}, 100, V::RefuseExhausted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::checkLine(c.other, c.share), c.verdict) << c.share;
    // shareValue accepts grouping commas and reads unparsable text as 0.
    EXPECT_EQ(Rules::shareValue("1,500.00"), 1500);
    EXPECT_EQ(Rules::shareValue("abc"), 0);
}

TEST(AllocationCheck, RemainingAmountCarriedForward) {
    using O = Rules::OtherAllocation;
    // Without another allocation, the typed fee "1300.00" comes back unformatted as "1300".
    // Otherwise the result is the first value less the third argument: 500 - 300 = 200, 500 - 0 =
    // 500 and 500 - 1,250.50 = -750.5. A null first value gives 0.
    EXPECT_EQ(Rules::remainingAmount(std::nullopt, "1300.00", "1500"), "1300");
    EXPECT_EQ(Rules::remainingAmount(O{500, 200}, "0.00", "300.00"), "200");
    EXPECT_EQ(Rules::remainingAmount(O{500, 200}, "0.00", "0.00"), "500");
    EXPECT_EQ(Rules::remainingAmount(O{QVariant(), 200}, "0.00", "0.00"), "0");
    EXPECT_EQ(Rules::remainingAmount(O{500, 200}, "0.00", "1,250.50"), "-750.5");
}

TEST(SaveGate, RefusalsInTheirOrder) {
    using G = Rules::SaveGate;
    // Each slot amount is what that company may be allocated; the blank entry holds 0.
    const QVector<Rules::SlotAmount> slotAmounts{{"MAIN", 10000}, {"", 0}, {"ACME", 5000}};
    // PERSONAL is refused before any amount matters, even with an empty partition.
    EXPECT_EQ(Rules::saveGate("PERSONAL", slotAmounts, "99,999.00", "99,999.00", ""),
              G::PersonalAccount);
    // MAIN's slot and the partition both hold 10,000, so 9,999 is refused as not the allocated
    // amount, while exactly 10,000 passes.
    EXPECT_EQ(Rules::saveGate("MAIN", slotAmounts, "9,999.00", "9,999.00", "10,000.00"),
              G::NotTheAllocatedAmount);
    EXPECT_EQ(Rules::saveGate("MAIN", slotAmounts, "10,000.00", "10,000.00", "10,000.00"), G::Pass);
    // OTHER has no slot entry. It is refused only when its amount exceeds the partition of 10,000,
    // so 2,000 passes.
    EXPECT_EQ(Rules::saveGate("OTHER", slotAmounts, "10,500.00", "10,500.00", "10,000.00"),
              G::OverPartition);
    EXPECT_EQ(Rules::saveGate("OTHER", slotAmounts, "2,000.00", "2,000.00", "10,000.00"), G::Pass);
}

} // namespace
