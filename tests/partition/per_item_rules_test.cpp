/*
 * Checks the rules behind the per-item dialogs without a database session. Covered here are the
 * apply-all running total, the save gate, the amount carried forward to a second account, the
 * shared grid layout with its loaders and recomputations, the account lists built from guarantor
 * slots or a multiple-company master, and the LOA rules for amounts, dates, status and account
 * lookup. The grid tests lay out a hospital ctlGrid and a fee ctlGrid in SetUp and then feed them
 * in-memory recordsets or typed text. The slot tests fill FakeSlots by slot number and read them
 * under first- or second-generation in-patient kinds.
 */
#include "db/recordset.h"
#include "fake_slots.h"
#include "partition/allocation_rules.h"
#include "partition/loa_info.h"
#include "partition/partition_grids.h"
#include "partition/per_item_accounts.h"
#include "ui/column_widths.h"
#include "ui/ctlGrid.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using partition::AllocationRules;
using partition::ItemAccounts;
using partition::LoaRules;
using Rules = AllocationRules;
namespace itemHosp = partition::itemHosp;
namespace itemFee = partition::itemFee;

const workspace::WorkspaceKind kInFirst{workspace::Generation::First,
                                        workspace::PatientKind::InPatient};
const workspace::WorkspaceKind kInSecond{workspace::Generation::Second,
                                         workspace::PatientKind::InPatient};

// Apply-all may start only when the running total of the shares ends at 0, with the total rounded
// to a whole number after each row.
TEST(PerItemApplyAll, RunningTotalRoundedToWholeNumbersAfterEveryRow) {
    struct Case {
        QVector<QString> cells;
        bool clear;
    };
    // 0.40 rounds to 0, and 50 then -50 cancel out. 0.50 rounds to 0 and so does 0 + 0.50, while
    // 1.50 rounds to 2, so a half goes to the even whole number. Empty and non-numeric cells count
    // as 0.
    const QList<Case> cases{{{"0.40"}, true},
                            {{"50", "-50"}, true},
                            {{"0.50", "0.50"}, true},
                            {{"1.50"}, false},
                            {{"0.00", "", "abc"}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Rules::applyAllClear(c.cells), c.clear) << c.cells.join(',').toStdString();
    // Beyond the 16-bit range of the old total.
    EXPECT_FALSE(Rules::applyAllClear(QVector<QString>(40000, "1")));
    // With both listed values at 0 the full amount comes back as shown. In the second case, where
    // one of them is 100, the share is 0.00.
    EXPECT_EQ(Rules::applyAllShare("1,234.50", {"0", "0"}), "1,234.50");
    EXPECT_EQ(Rules::applyAllShare("100", {"100", "0"}), "0.00");
}

// A PERSONAL account is refused first. A listed payer must be saved with exactly its slot amount,
// 10,000 for MAIN, so 9,999.99 is refused. An account not among the payers passes whatever the
// amounts.
TEST(PerItemSaveGate, NoOverPartitionGateButTheItemisedAmountMustMatch) {
    using G = Rules::SaveGate;
    const QVector<Rules::SlotAmount> payers{{"MAIN", 10000}, {"ACME", 5000}};
    EXPECT_EQ(Rules::saveGate("PERSONAL", payers, "9,999.99", "9,999.99", "0", false),
              G::PersonalAccount);
    EXPECT_EQ(Rules::saveGate("MAIN", payers, "9,999.99", "9,999.99", "0", false),
              G::NotTheAllocatedAmount);
    EXPECT_EQ(Rules::saveGate("MAIN", payers, "10,000.00", "10,000.00", "0", false), G::Pass);
    EXPECT_EQ(Rules::saveGate("OTHER", payers, "1.00", "99,999.00", "0", false), G::Pass);
}

TEST(PerItemExcess, CarriedForwardAsANumber) {
    using O = Rules::OtherAllocation;
    // Without another allocation, the result is the second value as a plain number: 1300.00 gives
    // 1300. With one, it is that allocation's first figure less the third value: 500 - 300 = 200
    // and 500 - 1,250.50 = -750.5. A null figure counts as 0.
    EXPECT_EQ(Rules::remainingAmount(std::nullopt, "1300.00", "0.00"), "1300");
    EXPECT_EQ(Rules::remainingAmount(O{500, 200}, "0.00", "300.00"), "200");
    EXPECT_EQ(Rules::remainingAmount(O{QVariant(), 0}, "0.00", "0.00"), "0");
    EXPECT_EQ(Rules::remainingAmount(O{500, 200}, "0.00", "1,250.50"), "-750.5");
}

class PerItemGrids : public ::testing::Test {
protected:
    // Both grids are laid out from the default column set before each test.
    void SetUp() override {
        partition::setUpItemGrids(hospital, fees, partition::ItemGridColumns());
    }
    ui::ctlGrid hospital, fees;
};

// Both grids have 13 columns, and the fee doctor ID column is hidden at width 0. The personal
// column set heads both share columns PERSONAL.
TEST_F(PerItemGrids, ThirteenColumnsWithTheShareOpen) {
    EXPECT_EQ(hospital.Cols(), 13);
    EXPECT_EQ(fees.Cols(), 13);
    EXPECT_EQ(hospital.GetText(0, itemHosp::Share), "HMO/Comp");
    EXPECT_EQ(hospital.GetText(0, itemHosp::ItemName), "Item Name");
    EXPECT_EQ(fees.GetText(0, itemFee::Share), "HMO/Comp");
    EXPECT_EQ(fees.GetText(0, itemFee::DocName), "Doc. Name");
    EXPECT_EQ(fees.GetColWidth(itemFee::DocID), 0);
    ui::ctlGrid personalHospital, personalFees;
    partition::setUpItemGrids(personalHospital, personalFees,
                              partition::ItemGridColumns::personal());
    EXPECT_EQ(personalHospital.GetText(0, itemHosp::Share), "PERSONAL");
    EXPECT_EQ(personalFees.GetText(0, itemFee::Share), "PERSONAL");
}

TEST_F(PerItemGrids, LoadsRoundTheStoredShareAndWorkTheExcessFromIt) {
    db::Recordset charges(
        {"RevenueID", "Description", "ItemID", "ItemDesc", "Amount", "Discount", "PHIC", "hmo",
         "DrCr", "LGRP"},
        {{"LB", "LABORATORY", "CBC", "COMPLETE BLOOD COUNT", 1000.0, 0, 0, 250.005, "D", "L"}});
    partition::loadItemHospitalCharges(hospital, charges);
    // The stored share of 250.005 shows rounded as 250.01, and the hospital excess is worked from
    // it: 1,000 - 250.01 = 749.99.
    EXPECT_EQ(hospital.GetText(1, itemHosp::Share), "250.01");
    EXPECT_EQ(hospital.GetText(1, itemHosp::Excess), "749.99");
    EXPECT_EQ(hospital.GetText(1, itemHosp::ItemCode), "CBC");
    EXPECT_EQ(hospital.GetText(1, itemHosp::ItemID), "CBC");
    // One empty row after the last line.
    EXPECT_EQ(hospital.Rows(), 3);

    db::Recordset doctor(
        {"RevenueID", "Description", "Amount", "Payment", "Discount", "PHIC", "hmo", "ItemID",
         "DrCr", "LGRP"},
        {{"MD", "DR. ANA REYES", 1000.0, QVariant(), 0, 0, 250.005, "D1", "P", "F"}});
    partition::loadItemProfessionalFees(fees, doctor);
    EXPECT_EQ(fees.GetText(1, itemFee::Share), "250.01");
    // The fee excess is 750.00, not the 749.99 that the shown share would give.
    EXPECT_EQ(fees.GetText(1, itemFee::Excess), "750.00");
    // A null payment shows as 0.00.
    EXPECT_EQ(fees.GetText(1, itemFee::Payment), "0.00");
    // The doctor ID column stays empty even though the line's ItemID is D1.
    EXPECT_EQ(fees.GetText(1, itemFee::DocID), "");

    // No lines: the grid stays as it was.
    const int rows = hospital.Rows();
    // An empty recordset leaves the rows untouched.
    partition::loadItemHospitalCharges(hospital, db::Recordset({"RevenueID"}, {}));
    EXPECT_EQ(hospital.Rows(), rows);
}

// A bill of thousands of items: the widest name and amount lie far below the first screen (and
// past the rows a table's own measure samples), yet show whole; so does a share typed there.
TEST_F(PerItemGrids, ValuesFarDownAThousandsOfItemsBillShowWhole) {
    QVector<QVariantList> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back({"LB", "LABORATORY", QStringLiteral("I%1").arg(i), "CBC", 100.0, 0, 0, 0,
                        "D", "L"});
    rows[2900][3] = "WHOLE ABDOMEN ULTRASOUND WITH DOPPLER STUDY OF BOTH KIDNEYS";
    rows[2950][4] = 9999999.99;
    partition::loadItemHospitalCharges(
        hospital, db::Recordset({"RevenueID", "Description", "ItemID", "ItemDesc", "Amount",
                                 "Discount", "PHIC", "hmo", "DrCr", "LGRP"},
                                rows));
    // showCellsWhole has to size columns from rows this far down for these cells to fit.
    partition::showCellsWhole(hospital);
    const QTableWidget& table = *hospital.grid();
    const auto expectWhole = [&table](int row, int col) {
        const QString text = table.item(row, col)->text();
        EXPECT_GE(table.columnWidth(col), ui::cellWidthFor(table, text)) << text.toStdString();
    };
    expectWhole(2901, itemHosp::ItemName);
    expectWhole(2951, itemHosp::Amount);
    expectWhole(2951, itemHosp::Excess);

    // A share typed on a late line, with its excess recomputed and only that row resized, must
    // also fit.
    hospital.SetText(2999, itemHosp::Share, "-1,234,567.00");
    partition::recomputeItemHospitalExcess(hospital, 2999);
    partition::showRowWhole(hospital, 2999);
    expectWhole(2999, itemHosp::Share);
    expectWhole(2999, itemHosp::Excess);
}

TEST_F(PerItemGrids, EditedShareMovesTheExcessAndTheTotalsCountEveryRow) {
    // Row 1 is a hospital line of 1,000 with a discount of 100 and PHIC of 300, so its excess is
    // 600 less the share.
    hospital.setRows(4);
    hospital.SetText(1, itemHosp::RevenueID, "LB");
    hospital.SetText(1, itemHosp::Amount, "1,000.00");
    hospital.SetText(1, itemHosp::Discount, "100.00");
    hospital.SetText(1, itemHosp::PHIC, "300.00");
    struct Case {
        QString typed, excess;
    };
    // 600 - 250 = 350, and 600 - 800 = -200. An empty share counts as 0.
    for (const Case& c : QList<Case>{{"250.00", "350.00"}, {"800", "-200.00"}, {"", "600.00"}}) {
        hospital.SetText(1, itemHosp::Share, c.typed);
        partition::recomputeItemHospitalExcess(hospital, 1);
        EXPECT_EQ(hospital.GetText(1, itemHosp::Excess), c.excess) << c.typed.toStdString();
    }
    fees.setRows(2);
    fees.SetText(1, itemFee::Amount, "1000.00");
    fees.SetText(1, itemFee::Payment, "200.00");
    fees.SetText(1, itemFee::Share, "100");
    // The fee excess is the amount less payment less share: 1,000 - 200 - 100 = 700.
    partition::recomputeItemFeeExcess(fees, 1);
    EXPECT_EQ(fees.GetText(1, itemFee::Excess), "700.00");

    // A heading row and a blank row with something typed count too.
    hospital.SetText(1, itemHosp::Share, "250.00");
    hospital.SetText(2, itemHosp::Department, "LABORATORY");
    hospital.SetText(3, itemHosp::Share, "50");
    // 250 + 50 from the hospital grid plus 100 from the fees gives 400.00.
    EXPECT_EQ(Rules::shownAmount(partition::everyRowTotal(hospital, itemHosp::Share) +
                                 partition::everyRowTotal(fees, itemFee::Share)),
              "400.00");
    // The balance is the first amount less the second. An empty amount reads as 0, and text with
    // or without separators is accepted.
    EXPECT_EQ(Rules::balance("10,000.00", "9,999.99"), "0.01");
    EXPECT_EQ(Rules::balance("", "1,500.00"), "-1,500.00");
    EXPECT_EQ(Rules::balance("1234.5", "1,234.50"), "0.00");
}

TEST(PerItemAccounts, InPatientListsTheSecondaryCompanyThenTheFurtherSlotsTrimmed) {
    testkit::FakeSlots ws;
    ws.indexes = {3, 0, 1, 2, 4, 5};
    ws.companies = {{3, "MAIN CO"}, {0, "BETA INS"}, {1, " ACME "},
                    {2, ""},        {4, "GAMMA"},    {5, "  "}};
    ws.accounts = {{3, "M1"}, {0, "B1"}, {1, "A1"}, {4, "G1"}};
    ws.amounts = {{3, "20000"}, {0, "12345.5"}, {1, "100"}};
    ItemAccounts accounts;
    // Slots are read in index order, with names trimmed and blank names skipped, which gives the
    // four listed names.
    accounts.fillInPatient(kInFirst, ws, "MAIN CO", "BETA INS");
    EXPECT_EQ(accounts.list(), QStringList({"MAIN CO", "BETA INS", "ACME", "GAMMA"}));
    const auto beta = accounts.resolveChoice("BETA INS");
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->number, "B1");
    // The amount is shown with separators and two decimals.
    EXPECT_EQ(beta->amountText, "12,345.50");
    // Listed trimmed, kept untrimmed: no match, the previous account stays.
    EXPECT_FALSE(accounts.resolveChoice("ACME"));
    EXPECT_EQ(accounts.resolveOpening("MAIN CO")->number, "M1");

    // The second generation keeps its primary account in slot 13, read first; its slot 3 is
    // an ordinary guarantor slot, and slots 6 to 9 lie beyond the master's accounts.
    testkit::FakeSlots second;
    second.primary = 13;
    second.companies = {{13, "MAIN CO"}, {3, "MAIN CO"}, {5, "FIVE"}, {7, "SEVEN"}};
    second.accounts = {{13, "P13"}, {3, "S3"}, {5, "S5"}, {7, "S7"}};
    ItemAccounts secondAccounts;
    secondAccounts.fillInPatient(kInSecond, second, "MAIN CO", "");
    EXPECT_EQ(secondAccounts.resolveOpening("MAIN CO")->number, "P13");
    EXPECT_EQ(secondAccounts.resolveChoice("FIVE")->number, "S5");
    // Slot 7 is neither listed nor resolved.
    EXPECT_FALSE(secondAccounts.resolveChoice("SEVEN"));
    // The primary name appears twice, once from slot 13 and once from slot 3.
    EXPECT_EQ(secondAccounts.list(), QStringList({"MAIN CO", "MAIN CO", "FIVE"}));
}

TEST(PerItemAccounts, OutPatientVisits) {
    ItemAccounts single;
    single.fillOutPatient({"MAIN CO", "M1", 1234.5}, {"", "", 0});
    EXPECT_EQ(single.list(), QStringList({"MAIN CO"}));
    // The opening amount keeps the raw number text 1234.5, while a pick formats it as 1,234.50.
    EXPECT_EQ(single.resolveOpening("MAIN CO")->amountText, "1234.5");
    EXPECT_EQ(single.resolveChoice("MAIN CO")->amountText, "1,234.50");

    ItemAccounts multiple;
    QVector<ItemAccounts::Account> master{
        {"PERSONAL", "H1", 100}, {"ACME", "A1", 200}, {"BETA", "B1", 300},
        {"GAMMA", "G1", 400},    {"", "", 0},         {"DELTA", "D1", 500}};
    // Master accounts with an empty name are skipped.
    multiple.fillMultiple(master);
    EXPECT_EQ(multiple.list(), QStringList({"PERSONAL", "ACME", "BETA", "GAMMA", "DELTA"}));
    // The fourth to sixth master accounts resolve as well.
    EXPECT_EQ(multiple.resolveChoice("GAMMA")->number, "G1");
    EXPECT_EQ(multiple.resolveChoice("DELTA")->amountText, "500.00");

    ItemAccounts noMaster;
    noMaster.fillMultiple({});
    EXPECT_TRUE(noMaster.list().isEmpty());
    // With no master, opening still resolves, to an empty account number with amount 0.
    const auto none = noMaster.resolveOpening(QString());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->number, "");
    EXPECT_EQ(none->amountText, "0");
}

// Digits with well-placed thousands separators and an optional decimal part are read, with outer
// spaces trimmed. Signs, exponents, inner spaces, letters and empty text give no amount.
TEST(LoaRulesTest, AmountReadWithThousandsSeparatorsAndNothingElse) {
    struct Case {
        QString text;
        std::optional<double> amount;
    };
    for (const Case& c : QList<Case>{{"250.50", 250.5},
                                     {"250.00", 250},
                                     {"2,500.00", 2500},
                                     {" 0 ", 0},
                                     {"1 500", std::nullopt},
                                     {"12abc", std::nullopt},
                                     {"", std::nullopt},
                                     {"abc", std::nullopt},
                                     {"-5", std::nullopt},
                                     {"1,2,3", std::nullopt},
                                     {"1e20", std::nullopt}})
        EXPECT_EQ(LoaRules::amount(c.text), c.amount) << c.text.toStdString();
}

TEST(LoaRulesTest, SecondInPatientListsItsPrimarySlotFirst) {
    testkit::FakeSlots ws;
    ws.primary = 13;
    ws.companies = {{13, "PERSONAL"}, {0, "ZERO"}, {3, " THREE "}, {9, "NINE"}};
    ws.accounts = {{13, "H1"}, {0, "C0"}, {3, "C3"}, {9, "C9"}};
    // Primary slot 13 comes first, then the other named slots, trimmed.
    EXPECT_EQ(LoaRules::accountList(kInSecond, ws),
              QStringList({"PERSONAL", "ZERO", "THREE", "NINE"}));
    // Looking up the untrimmed name finds slot 3.
    EXPECT_EQ(LoaRules::accountFor(kInSecond, ws, " THREE "), "C3");
    EXPECT_EQ(LoaRules::accountFor(kInSecond, ws, "NINE"), "C9");
    EXPECT_EQ(LoaRules::accountFor(kInSecond, ws, "PERSONAL"), "H1");
}

TEST(LoaRulesTest, DateTimeTextAndStatus) {
    // Month/day/year with a 12-hour clock, an unpadded hour and AM/PM.
    EXPECT_EQ(LoaRules::dateTimeText(QDateTime(QDate(2026, 2, 14), QTime(15, 5, 9))),
              "02/14/2026 3:05:09 PM");
    EXPECT_EQ(LoaRules::dateTimeText(QDateTime(QDate(2026, 2, 14), QTime(9, 0, 0))),
              "02/14/2026 9:00:00 AM");
    // "Covered" counts as covered. Lower case, empty text and null do not.
    EXPECT_TRUE(LoaRules::covered("Covered"));
    for (const QVariant& status : {QVariant("covered"), QVariant(""), QVariant()})
        EXPECT_FALSE(LoaRules::covered(status));
}

TEST(LoaRulesTest, AccountListFromTheSlotsPrimaryFirst) {
    testkit::FakeSlots ws;
    ws.companies = {{3, "PERSONAL"}, {0, "ACME"}, {1, "ACME"}, {2, " BETA "}};
    ws.accounts = {{3, "H1"}, {0, "A0"}, {1, "A1"}, {2, "B2"}};
    EXPECT_EQ(LoaRules::accountList(kInFirst, ws),
              QStringList({"PERSONAL", "ACME", "ACME", "BETA"}));
    // When two slots carry the same name, the first one read, slot 0, wins.
    EXPECT_EQ(LoaRules::accountFor(kInFirst, ws, "ACME"), "A0");
    // The slot name is stored padded with spaces, so the trimmed name finds no account.
    EXPECT_FALSE(LoaRules::accountFor(kInFirst, ws, "BETA"));
}

} // namespace
