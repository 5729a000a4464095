/*
 * Checks the allocation rules and grid helpers of the bill partition: category rows summed from
 * their lines, the excess of each line, the totals of the single, two-account, personal and
 * first-generation layouts, the save filters, and the argument lists sent for each saved line.
 * Grids are prepared with partition::setUpGrids and filled cell by cell. Only AccountCheckTest
 * seeds the database, and it swaps the account search for a lambda that records each searched
 * text. Money is expected as grouped text with two decimals.
 */
#include "partition/account_check.h"
#include "partition/allocation_rules.h"
#include "partition/partition_grids.h"
#include "program_session.h"
#include "app/program_state.h"
#include "components/billing.h"
#include "ui/ctlGrid.h"
#include "ui/scripted_responder.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

using partition::AllocationRules;
using partition::GridLayout;
using base::Money;

// Shorthand so that expected amounts can be written as plain numbers.
Money m(double v) { return Money::fromDouble(v); }

// On category row 1, column 2 becomes 1,000 + 500 = 1,500.00 and column 5 becomes 300 + 0 =
// 300.00. Column 6 is 1,500 less the 100 discount, less the 200 in the row's own column 4, less
// the 300 share, which gives 900.00.
TEST(CategoryTotals, AmountShareAndExcessOfTheCategoryRow) {
    const GridLayout layout = GridLayout::hmoBreakdown();
    ui::ctlGrid h, f;
    partition::setUpGrids(h, f, layout, false);
    h.setRows(5);
    auto put = [&](int row, QStringList cells) {
        for (int c = 0; c < cells.size(); ++c)
            h.SetText(row, c, cells[c]);
    };
    put(1, {"", "LAB/X-RAY/OTHERS", "", "", "200.00", "", "", "", "", "", "3"});
    put(2, {"LB", ">>CBC", "1000.00", "100.00", "", "300.00", "", "", "", "", "3"});
    put(3, {"XR", ">>X-RAY", "500.00", "0.00", "", "0.00", "", "", "", "", "3"});
    partition::markCategoryRows(h, layout);
    EXPECT_EQ(h.GetText(1, 2), "1,500.00");
    EXPECT_EQ(h.GetText(1, 5), "300.00");
    EXPECT_EQ(h.GetText(1, 6), "900.00");
    EXPECT_EQ(h.GetText(1, 3), ""); // the discount total is not shown
    h.SetText(2, 5, "1,500.00");
    partition::computeCategoryTotals(h, "3", layout);
    EXPECT_EQ(h.GetText(1, 5), "1,500.00");
    EXPECT_EQ(h.GetText(1, 6), "-300.00");
    h.SetText(2, 5, "0.00");
    partition::computeCategoryTotals(h, "", layout);
    EXPECT_EQ(h.GetText(1, 5), "1,500.00");
}

// In each case the excess is the actual amount less every other amount cell. The first case gives
// 5,000 − 1,000 − 1,200 − 1,500 = 1,300.00, grouped text reads the same, and an unreadable share
// counts as zero, which gives 2,800.00.
TEST(LineExcess, FeeAndTwoAccountLinesReadGroupedAmounts) {
    struct Case {
        GridLayout layout;
        bool hospital;
        QMap<int, QString> cells;
        int excessCol;
        QString expected;
    };
    const GridLayout one = GridLayout::hmoBreakdown();
    const GridLayout two = GridLayout::twoAccounts();
    // The two-account hospital case gives 2,000 − 100 − 300 − 1,000 − 500 = 100.00. The
    // two-account fee cases subtract both accounts' shares in columns 6 and 7, so raising column 7
    // from 500 to 1,500 drops the excess from 1,300.00 to 300.00.
    const QList<Case> cases{
        {one, false, {{2, "5000"}, {3, "1000"}, {5, "1200"}, {6, "1500"}, {4, "0"}}, 7,
         "1,300.00"},
        {one, false, {{2, "5000"}, {3, "1000"}, {5, "1200"}, {6, "1,500"}, {4, "0"}}, 7,
         "1,300.00"},
        {one, false, {{2, "5000"}, {3, "1000"}, {5, "1200"}, {6, "abc"}, {4, "0"}}, 7,
         "2,800.00"},
        {two, true, {{2, "2000"}, {3, "100"}, {4, "300"}, {5, "1,000.00"}, {6, "500.00"}}, 7,
         "100.00"},
        {two, false,
         {{2, "5000"}, {3, "1000"}, {5, "1200"}, {6, "1000"}, {7, "500"}, {4, "0"}}, 8,
         "1,300.00"},
        {two, false,
         {{2, "5000"}, {3, "1000"}, {5, "1200"}, {6, "1000"}, {7, "1,500"}, {4, "0"}}, 8,
         "300.00"},
    };
    for (const Case& c : cases) {
        ui::ctlGrid h, f;
        partition::setUpGrids(h, f, c.layout, false);
        // The hospital flag picks both the grid that receives the cells and the recompute that
        // runs.
        ui::ctlGrid& g = c.hospital ? h : f;
        for (auto it = c.cells.begin(); it != c.cells.end(); ++it)
            g.SetText(1, it.key(), it.value());
        g.SetText(1, 0, "X");
        if (c.hospital)
            partition::recomputeHospitalExcess(g, 1, c.layout);
        else
            partition::recomputeFeeExcess(g, 1, c.layout);
        // The value typed in column 6 is streamed out so that a failing case names itself.
        EXPECT_EQ(g.GetText(1, c.excessCol), c.expected) << c.cells.value(6).toStdString();
    }
}

TEST(TwoAccountTotals, BoxesInOrderWithTheIncrementalCosts) {
    // The two incremental amounts are added, and grouped, empty or unreadable text is read as
    // zero.
    EXPECT_EQ(AllocationRules::totalIncremental("1500", "250.5"), "1,750.50");
    EXPECT_EQ(AllocationRules::totalIncremental("1,500", ""), "1,500.00");
    EXPECT_EQ(AllocationRules::totalIncremental("abc", ""), "0.00");
    // Grouped numbers with at most two decimals are accepted and an empty box counts as zero.
    // Letters or a third decimal give no value.
    const QList<std::pair<QString, std::optional<double>>> typedCosts{
        {"1,500", 1500},          {"1,750.50", 1750.5},    {"", 0},
        {"abc", std::nullopt},    {"12abc", std::nullopt}, {"1.005", std::nullopt}};
    for (const auto& [typed, cost] : typedCosts)
        EXPECT_EQ(AllocationRules::incrementalValue(typed), cost) << typed.toStdString();

    // The first list is the hospital side and the second the fee side. The primary shares 1,000 +
    // 1,000 make the HMO amount 2,000.00, and the secondary shares 500 + 500 make the excess
    // 1,000.00. The total excess is 100 + 1,300 + 1,750.50 = 3,150.50.
    const auto t = AllocationRules::computeTotalsTwoAccounts({m(1000), m(500), m(100)},
                                                             {m(1000), m(500), m(1300)},
                                                             "1750.50");
    EXPECT_EQ(QStringList({t.hmoAmount, t.primaryHB, t.primaryPF, t.secondaryHB, t.secondaryPF,
                           t.excess, t.hbExcess, t.pfExcess, t.totalExcess}),
              QStringList({"2,000.00", "1,000.00", "1,000.00", "500.00", "500.00", "1,000.00",
                           "100.00", "1,300.00", "3,150.50"}));
    // Empty lists leave every amount at zero except the total excess, which is then the
    // incremental cost alone.
    const auto empty = AllocationRules::computeTotalsTwoAccounts({}, {}, "250.00");
    EXPECT_EQ(empty.hmoAmount, "0.00");
    EXPECT_EQ(empty.excess, "0.00");
    EXPECT_EQ(empty.totalExcess, "250.00");
}

TEST(TwoAccountTotals, CategoryRowsAreLeftOutFeeRowsNever) {
    const GridLayout layout = GridLayout::twoAccounts();
    ui::ctlGrid h, f;
    partition::setUpGrids(h, f, layout, false);
    h.setRows(4);
    // Row 1 has no revenue code, so its 99 is taken as a category row and left out of the hospital
    // total.
    h.SetText(1, 5, "99");
    h.SetText(2, 0, "LB");
    h.SetText(2, 5, "1,000.00");
    // The fee row has no code either, yet it still counts.
    f.SetText(1, 6, "1000");
    EXPECT_EQ(partition::hospitalColumnTotal(h, 5), m(1000));
    EXPECT_EQ(partition::feeColumnTotal(f, 6), m(1000));
}

TEST(PersonalTotals, SharesShownAsTheOtherAccounts) {
    // The personal layout puts the bill less the HMO shares on the primary account: 12,345.50 −
    // 1,500 = 10,845.50 and 5,000 − 1,000 = 4,000.00, summed into the HMO amount 14,845.50. The
    // shares themselves become the secondary columns, and their sum 2,500.00 becomes the excess.
    const auto t = AllocationRules::computeTotalsPersonal(m(1500), m(1000), "12345.5", "5000");
    EXPECT_EQ(QStringList({t.primaryHB, t.primaryPF, t.hmoAmount, t.excess, t.secondaryHB,
                           t.secondaryPF}),
              QStringList({"10,845.50", "4,000.00", "14,845.50", "2,500.00", "1,500.00",
                           "1,000.00"}));
    // Empty totals read as zero, so a hospital share on its own gives a negative primary amount.
    EXPECT_EQ(AllocationRules::computeTotalsPersonal(m(1500), {}, "", "").primaryHB, "-1,500.00");
}

TEST(FirstGenerationTotals, TheRestOfTheBillIsTheSecondaryAccounts) {
    // Here the shares are the primary account, summed into 2,500.00. The rest of the bill,
    // 10,845.50 and 4,000.00, goes to the secondary accounts, and their sum 14,845.50 is the
    // excess.
    const auto t = AllocationRules::computeTotals(m(1500), m(1000), "12345.5", "5000");
    EXPECT_EQ(QStringList({t.hmoAmount, t.primaryHB, t.primaryPF, t.secondaryHB, t.secondaryPF,
                           t.excess}),
              QStringList({"2,500.00", "1,500.00", "1,000.00", "10,845.50", "4,000.00",
                           "14,845.50"}));
}

TEST(FirstGenerationSave, MasterTriggerAndSendFilter) {
    struct Case {
        bool ticked, direct, existed, accountChanged, amountChanged, due;
    };
    // An unticked box is never due, and a direct entry with no earlier record is due. A non-direct
    // entry with no record is not due. An existing record with account and amount unchanged is not
    // due, and one whose amount changed is due.
    for (const Case c : {Case{false, true, true, true, true, false},
                         Case{true, false, false, true, true, false},
                         Case{true, true, false, true, false, true},
                         Case{true, false, true, false, false, false},
                         Case{true, false, true, false, true, true}})
        EXPECT_EQ(AllocationRules::masterStatementDue(c.ticked, c.direct, c.existed,
                                                      c.accountChanged, c.amountChanged),
                  c.due);
    // Only a zero or empty amount holds a hospital line back; any other amount is sent, negative
    // ones included.
    for (const auto& [amount, sent] : QList<std::pair<QString, bool>>{
             {"0.00", false}, {"0.50", true}, {"-0.40", true}, {"0.51", true}, {"", false}})
        EXPECT_EQ(AllocationRules::sendsHospitalLine("LB", amount), sent) << amount.toStdString();
    // A blank revenue code holds the line back whatever its amount.
    EXPECT_FALSE(AllocationRules::sendsHospitalLine("  ", "500.00"));
    // Each ">>" marker is removed from the description.
    EXPECT_EQ(AllocationRules::withoutMarks(">>X-RAY >>CHEST"), "X-RAY CHEST");
}

TEST(SaveArguments, HospitalLineSendsZeroPhicAndExcessAndTwoAccountLinesCarryBoth) {
    const GridLayout one = GridLayout::hmoBreakdown();
    ui::ctlGrid h, f;
    partition::setUpGrids(h, f, one, false);
    const QStringList cells{"LB", ">>CBC", "1,000.00", "0.00", "", "300.00", "", "", "D", "L", "3"};
    for (int c = 0; c < cells.size(); ++c)
        h.SetText(1, c, cells[c]);
    // The single-account list has 13 entries. The description keeps its marks, and the grouped
    // 1,000.00 goes out as 1000.00. Indexes 5 and 7 carry 0.00 although column 5 shows 300.00, and
    // index 12 carries the group code.
    const QVariantList a = partition::hmoHospitalArguments(h, 1, "100001", one, false);
    ASSERT_EQ(a.size(), 13);
    EXPECT_EQ(a[3], ">>CBC");
    EXPECT_EQ(a[4], "1000.00");
    EXPECT_EQ(a[5], "0.00");
    EXPECT_EQ(a[7], "0.00");
    EXPECT_EQ(a[11], "0");
    EXPECT_EQ(a[12], "3");

    const GridLayout two = GridLayout::twoAccounts();
    ui::ctlGrid h2, f2;
    partition::setUpGrids(h2, f2, two, false);
    const QStringList cells2{"LB", ">>X-RAY >>CHEST", "1000", "0", "", "300", "200", "500",
                             "ITEM",    "D", "L", "3"};
    for (int c = 0; c < cells2.size(); ++c)
        h2.SetText(1, c, cells2[c]);
    // With the two-account layout and the flag set, the list grows to 14. The item from column 8
    // sits at index 2 and the description loses its marks. Column 7's 500 goes to index 7, and
    // column 6's 200 is appended last.
    const QVariantList b = partition::hmoHospitalArguments(h2, 1, "100001", two, true);
    ASSERT_EQ(b.size(), 14);
    EXPECT_EQ(b[2], "ITEM");
    EXPECT_EQ(b[3], "X-RAY CHEST");
    EXPECT_EQ(b[7], "500.00");
    EXPECT_EQ(b[12], "3");
    EXPECT_EQ(b[13], "200.00");
    const QStringList fee{"MD", "DR. X", "5000", "100", "0", "1200", "1000", "500", "2200",
                          "D1", "P", "F"};
    for (int c = 0; c < fee.size(); ++c)
        f2.SetText(1, c, fee[c]);
    // Each fee amount goes out with two decimals and no grouping. Column 3's 100 lands at index
    // 11, ahead of an empty entry and column 7's 500.00.
    const QVariantList d = partition::hmoFeeArguments(f2, 1, "100001", two);
    EXPECT_EQ(d, QVariantList({"100001", "MD", "D1", "DR. X", "5000.00", "1200.00", "1000.00",
                               "2200.00", "0.00", "P", "F", "100.00", "", "500.00"}));
}

// Seeds active company C7 and inactive C9. The account search becomes a lambda that records the
// searched text and, when answer is set, returns it as the code with a derived name. An empty
// answer means not found. The global searched flag is cleared before each test.
class AccountCheckTest : public testkit::ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Status) VALUES "
                   "('C7', 'BETA TRADING', 'A'), ('C9', 'CLOSED TRADING', 'I')");
        check.setSearch([this](const QString& text, QString& code, QString& name) {
            searched << text;
            if (answer.isEmpty())
                return false;
            code = answer;
            name = answer + " NAME";
            return true;
        });
        app::gAccountSearched = false;
    }
    QLineEdit account, company;
    // check is built from the two line edits, so they must be declared before it to be constructed
    // first.
    partition::AccountCheck check{&account, &company};
    QStringList searched;
    QString answer;
    ui::ScriptedResponder responder;
};

TEST_F(AccountCheckTest, NumericCodesAreKeptOthersSearched) {
    using O = partition::AccountCheck::Outcome;
    account.setText("12345");
    // A numeric code is kept as typed: no search runs and the searched flag stays set.
    app::gAccountSearched = true;
    EXPECT_EQ(check.validate(), O::Numeric);
    EXPECT_TRUE(searched.isEmpty());
    EXPECT_TRUE(app::gAccountSearched);

    account.setText("ACME");
    answer = "C7";
    EXPECT_EQ(check.validate(), O::Found); // the flag was set: an empty search
    // Because the flag was set, the search ran with empty text and the flag was cleared. The found
    // code and name were then written into the two boxes.
    EXPECT_EQ(searched.last(), "");
    EXPECT_FALSE(app::gAccountSearched);
    EXPECT_EQ(account.text(), "C7");
    EXPECT_EQ(company.text(), "C7 NAME");

    account.setText("ACME");
    // With the flag now clear, the typed text itself is searched.
    EXPECT_EQ(check.validate(), O::Found);
    EXPECT_EQ(searched.last(), "ACME");

    // An empty account still runs a search, with empty text.
    account.setText("");
    EXPECT_EQ(check.validate(), O::Found);
    EXPECT_EQ(searched.last(), "");

    // C9 is inactive in the database, so the found account is refused and both boxes are emptied.
    answer = "C9";
    account.setText("CLOSED");
    EXPECT_EQ(check.validate(), O::Inactive);
    EXPECT_EQ(responder.texts().last(), "Transfer to an INACTIVE ACCOUNT is not allowed.");
    EXPECT_EQ(account.text(), "");
    EXPECT_EQ(company.text(), "");

    // An empty answer makes the search fail. The account box is cleared and the flag stays clear.
    answer.clear();
    account.setText("NOPE");
    EXPECT_EQ(check.validate(), O::NotFound);
    EXPECT_EQ(responder.texts().last(), "Account Code does not exist...");
    EXPECT_EQ(account.text(), "");
    EXPECT_FALSE(app::gAccountSearched);
}

TEST_F(AccountCheckTest, BillingSearchAnswersAnExactAccountWithoutAList) {
    // This calls the application's own company search, not the lambda. An exact account code
    // resolves with its company name and raises no prompt.
    ASSERT_TRUE(app::gBilling->clsSearch.SearchCompany("C7"));
    EXPECT_EQ(app::gBilling->clsSearch.CompanyName, "BETA TRADING");
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_FALSE(app::gBilling->clsSearch.SearchCompany("BETA")); // the unscripted list cancels
}

// The frame's enabled state follows the second argument. The patient's number and PERSONAL replace
// the account only when the third argument is also true.
TEST(MultipleCompany, FrameFollowsTheBoxAndProposesThePatientWhenAsked) {
    QGroupBox frame;
    QLineEdit account, company;
    partition::AccountCheck::multipleCompanyClicked(&frame, true, false, "C2", "H0001", &account,
                                                    &company);
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_EQ(account.text(), "");
    partition::AccountCheck::multipleCompanyClicked(&frame, true, true, "C2", "H0001", &account,
                                                    &company);
    EXPECT_EQ(account.text(), "H0001");
    EXPECT_EQ(company.text(), "PERSONAL");
    partition::AccountCheck::multipleCompanyClicked(&frame, false, true, "C2", "H0001", &account,
                                                    &company);
    EXPECT_FALSE(frame.isEnabled());
}

} // namespace
