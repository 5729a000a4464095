/*
 * Tests the PHIC estimate rules on a plain grid model. Each estimate test builds a computation
 * grid with actual charges in column 1 and runs ComputeEstimate with limits derived from a case
 * option, the days and a type's rates. It then reads back column 2, the Medicare share, and column
 * 3, the patient share. Further groups check the helpers around that screen: choosing the opening
 * case option, the checked letter, the days box, column widths, doctors' fee limits, save
 * arguments, RUV totals, and whether a typed share is taken against a snapshot from shareCells.
 */
#include "base/numbers.h"
#include "components/medicare.h"
#include "phic/estimate_rules.h"
#include "ui/grid_entry_model.h"

#include <gtest/gtest.h>

namespace {

using phic::CaseOption;

// A computation grid of an admission (rows 1-4 and TOTAL 5) or a visit (rows 1-3, TOTAL 4).
std::unique_ptr<ui::GridEntryModel> computeGrid(bool admission, const QStringList& actual) {
    auto owned = std::make_unique<ui::GridEntryModel>();
    ui::GridEntryModel& grid = *owned;
    grid.setCols(4);
    // An admission needs 6 rows: header row 0, category rows 1-4 and the TOTAL at 5. A visit has
    // one category fewer, so it has 5 rows.
    grid.setRows(admission ? 6 : 5);
    // Actual charges go into column 1 from row 1 on; any row past the list stays blank.
    for (int i = 0; i < actual.size(); ++i)
        grid.setTextMatrix(i + 1, 1, actual[i]);
    return owned;
}

// Collects every row from 1 to the last, skipping the header, so for an admission index 4 is the
// TOTAL row.
QStringList column(const ui::GridEntryModel& grid, int col) {
    QStringList texts;
    for (int row = 1; row < grid.Rows(); ++row)
        texts << grid.TextMatrix(row, col);
    return texts;
}

// Type rates RB 1100, drugs 4000, others 3000 for A to C; OR limits 5000, 8000, 12000, 20000.
components::MedType rateType() {
    components::MedType type;
    // Each triple is room and board per day, drugs, others; the three case kinds share them here,
    // so only the OR limit separates ordinary from intensive.
    type.OrdinaryRates = {1100, 4000, 3000};
    type.IntensiveRates = {1100, 4000, 3000};
    type.CatastrophicRates = {1100, 4000, 3000};
    // The four OR limits are chosen by the case option's position: the tests below read 5,000 for
    // Ordinary, 8,000 for Intensive and 20,000 for D.
    type.ORLimits = {{5000}, {8000}, {12000}, {20000}};
    return type;
}

// Builds inputs holding only the days text and the limits that limitsFor derives from option, type
// and D rates; layout and saved amounts keep their defaults.
phic::EstimateInputs limited(CaseOption option, const QString& days,
                             const components::MedType& type, const phic::DRates& d = {}) {
    phic::EstimateInputs in;
    in.days = days;
    in.limits = phic::limitsFor(option, type, d);
    return in;
}

TEST(EstimateLimits, PerCaseTypeAndDays) {
    const components::MedType type = rateType();
    struct Case {
        CaseOption option;
        QString days;
        QStringList medicare;
    };
    // Worked: Ordinary for 3 days caps room and board at 3 x 1,100 = 3,300.00, and blank days give
    // 0.00. D uses its own per-day rate, 3 x 2,000 = 6,000.00, and takes drugs and others from the
    // D rates instead of the type's.
    const Case cases[] = {
        {CaseOption::Ordinary, "3", {"3,300.00", "4,000.00", "3,000.00", "5,000.00"}},
        {CaseOption::Intensive, "3", {"3,300.00", "4,000.00", "3,000.00", "8,000.00"}},
        {CaseOption::Ordinary, "", {"0.00", "4,000.00", "3,000.00", "5,000.00"}},
        {CaseOption::D, "3", {"6,000.00", "6,000.00", "5,000.00", "20,000.00"}},
    };
    for (const Case& c : cases) {
        // Actual charges above every limit, so Medicare shows the limits.
        auto owned = computeGrid(true, {"99,999.00", "99,999.00", "99,999.00", "99,999.00"});
        auto& grid = *owned;
        // The D rates passed here only change the D case; the other options read the type's rates.
        phic::ComputeEstimate(grid, limited(c.option, c.days, type, {2000, 6000, 5000}), false);
        // mid(0, 4) drops the TOTAL entry, so only the four category limits are compared.
        EXPECT_EQ(column(grid, 2).mid(0, 4), c.medicare)
            << int(c.option) << " " << c.days.toStdString();
    }
}

TEST(EstimateLimits, NoOperatingRoomListKeepsTheORCell) {
    components::MedType type = rateType();
    // With no OR list no OR limit exists, so the Medicare cell keeps the 7,000.00 put in it and
    // the patient pays 9,000 - 7,000 = 2,000.00.
    type.ORLimits.clear();
    auto owned = computeGrid(true, {"", "", "", "9,000.00"});
    auto& grid = *owned;
    grid.setTextMatrix(4, 2, "7,000.00");
    phic::ComputeEstimate(grid, limited(CaseOption::Ordinary, "1", type), false);
    EXPECT_EQ(grid.TextMatrix(4, 2), "7,000.00");
    EXPECT_EQ(grid.TextMatrix(4, 3), "2,000.00");
}

TEST(EstimateLimits, FewerOperatingRoomLimitsThanThePositionSetsNone) {
    components::MedType type = rateType();
    // One limit covers only the first position. Catastrophic's position lies beyond it, so no
    // limit is set and the prefilled 7,000.00 stays.
    type.ORLimits = {{5000}};
    auto owned = computeGrid(true, {"", "", "", "9,000.00"});
    auto& grid = *owned;
    grid.setTextMatrix(4, 2, "7,000.00");
    phic::ComputeEstimate(grid, limited(CaseOption::Catastrophic, "1", type), false);
    EXPECT_EQ(grid.TextMatrix(4, 2), "7,000.00");
}

// Actual against limit: what PHIC carries and what is left to the patient.
TEST(EstimateShares, TheSmallerOfActualAndLimit) {
    struct Case {
        QString actual;
        double limit;
        QString medicare, patient;
    };
    // Worked: 5,250.50 against a 4,000 limit leaves 1,250.50 to the patient. A blank actual keeps
    // the Medicare cell blank when the limit is non-zero but shows 0.00 when it is zero; the
    // patient share is 0.00 either way.
    const Case cases[] = {
        {"1,500.00", 4000, "1,500.00", "0.00"},
        {"4,000.00", 4000, "4,000.00", "0.00"},
        {"5,250.50", 4000, "4,000.00", "1,250.50"},
        {"", 1100, "", "0.00"},
        {"", 0, "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        components::MedType type;
        // Only the drugs rate is set, and row 2, the drugs row, holds the charge under test.
        type.OrdinaryRates = {0, c.limit, 0};
        auto owned = computeGrid(true, {"", c.actual, "", ""});
        auto& grid = *owned;
        phic::ComputeEstimate(grid, limited(CaseOption::Ordinary, "1", type), false);
        EXPECT_EQ(grid.TextMatrix(2, 2), c.medicare) << c.actual.toStdString();
        EXPECT_EQ(grid.TextMatrix(2, 3), c.patient) << c.actual.toStdString();
    }
}

TEST(EstimateShares, TotalsSumTheCategoryRows) {
    // Worked: the actual TOTAL is 3,300 + 5,250.50 + 1,230 = 9,780.50. Medicare caps drugs at
    // 4,000, so its total is 3,300 + 4,000 + 1,230 = 8,530.00. The blank OR row stays blank for
    // Medicare but shows 0.00 for the patient.
    auto owned = computeGrid(true, {"3,300.00", "5,250.50", "1,230.00", ""});
    auto& grid = *owned;
    phic::ComputeEstimate(grid, limited(CaseOption::Ordinary, "3", rateType()), false);
    EXPECT_EQ(column(grid, 1)[4], "9,780.50");
    EXPECT_EQ(column(grid, 2), QStringList({"3,300.00", "4,000.00", "1,230.00", "", "8,530.00"}));
    EXPECT_EQ(column(grid, 3), QStringList({"0.00", "1,250.50", "0.00", "0.00", "1,250.50"}));
}

TEST(EstimateShares, AVisitHasNoRoomAndBoard) {
    // A visit's rows are drugs, others and OR, so 9 days change nothing. Drugs 5,000 is capped at
    // 4,000, others 1,000 is under 3,000, and OR 9,000 is capped at 5,000, giving totals of
    // 10,000.00 and 5,000.00.
    auto owned = computeGrid(false, {"5,000.00", "1,000.00", "9,000.00"});
    auto& grid = *owned;
    phic::EstimateInputs in = limited(CaseOption::Ordinary, "9", rateType());
    // limited() keeps the default layout that the admission tests rely on, so a visit has to
    // switch it off here.
    in.layout.admission = false;
    phic::ComputeEstimate(grid, in, false);
    EXPECT_EQ(column(grid, 2), QStringList({"4,000.00", "1,000.00", "5,000.00", "10,000.00"}));
    EXPECT_EQ(column(grid, 3), QStringList({"1,000.00", "0.00", "4,000.00", "5,000.00"}));
}

TEST(EstimateDays, OnlyRoomAndBoardIsLimitedAgain) {
    auto owned = computeGrid(true, {"5,000.00", "5,250.50", "1,000.00", ""});
    auto& grid = *owned;
    // The first pass at 1 day caps room and board at 1,100; then a share is typed into the drugs
    // row.
    phic::ComputeEstimate(grid, limited(CaseOption::Ordinary, "1", rateType()), false);
    grid.setTextMatrix(2, 2, "2,500.00"); // typed by the clerk
    // With the last argument true only room and board is recomputed: 4 x 1,100 = 4,400.00, leaving
    // the patient 600.00. The typed drugs share 2,500.00 is kept, and its patient share becomes
    // 5,250.50 - 2,500 = 2,750.50.
    phic::ComputeEstimate(grid, limited(CaseOption::Ordinary, "4", rateType()), true);
    EXPECT_EQ(column(grid, 2), QStringList({"4,400.00", "2,500.00", "1,000.00", "", "7,900.00"}));
    EXPECT_EQ(column(grid, 3), QStringList({"600.00", "2,750.50", "0.00", "0.00", "3,350.50"}));
}

TEST(EstimateDays, ASavedEstimateIsShownWhateverTheChoices) {
    auto owned = computeGrid(true, {"5,000.00", "5,250.50", "1,000.00", ""});
    auto& grid = *owned;
    phic::SavedAmounts saved;
    // An empty Money in row 4 shows as 0.00, and the totals are 1,100 + 4,000 + 1,000 = 6,100.00
    // and 3,900 + 1,250.50 = 5,150.50.
    saved.medicare = {base::Money::fromString("1100"), base::Money::fromString("4000"),
                      base::Money::fromString("1000"), base::Money()};
    saved.patient = {base::Money::fromString("3900"), base::Money::fromString("1250.5"),
                     base::Money(), base::Money()};
    // Runs a full recompute and a days-only one on the same grid with other options and days, and
    // expects identical columns both times.
    for (bool daysOnly : {false, true}) {
        phic::EstimateInputs in = limited(daysOnly ? CaseOption::D : CaseOption::Intensive,
                                          daysOnly ? "9" : "2", rateType());
        in.saved = saved;
        phic::ComputeEstimate(grid, in, daysOnly);
        EXPECT_EQ(column(grid, 2),
                  QStringList({"1,100.00", "4,000.00", "1,000.00", "0.00", "6,100.00"}));
        EXPECT_EQ(column(grid, 3),
                  QStringList({"3,900.00", "1,250.50", "0.00", "0.00", "5,150.50"}));
    }
}

TEST(EstimateDays, AnUnknownTypeKeepsMedicareAndRecomputesThePatient) {
    auto owned = computeGrid(true, {"5,000.00", "300.00", "", ""});
    auto& grid = *owned;
    grid.setTextMatrix(1, 2, "1,200.00");
    grid.setTextMatrix(2, 2, "abc");
    // These inputs skip limitsFor and so carry no limits. The Medicare cells keep their text, even
    // abc, and the patient pays actual less any numeric Medicare: 5,000 - 1,200 = 3,800.00, while
    // 300.00 stays whole beside abc.
    phic::EstimateInputs in;
    in.days = "3";
    phic::ComputeEstimate(grid, in, false);
    EXPECT_EQ(column(grid, 2), QStringList({"1,200.00", "abc", "", "", "1,200.00"}));
    EXPECT_EQ(column(grid, 3), QStringList({"3,800.00", "300.00", "0.00", "0.00", "4,100.00"}));
}

TEST(EstimateCaseType, MemberRecordFirstThenTheBills) {
    // A known member letter decides the option. An unknown member letter gives no option even when
    // the bill has one. Without a member letter, only C and D on the bill are taken.
    EXPECT_EQ(phic::openingCase(QString("I"), "C"), CaseOption::Intensive);
    EXPECT_EQ(phic::openingCase(std::nullopt, "C"), CaseOption::Catastrophic);
    EXPECT_EQ(phic::openingCase(QString("X"), "C"), std::nullopt) << "A stays";
    EXPECT_EQ(phic::openingCase(std::nullopt, ""), std::nullopt) << "A stays";
    EXPECT_EQ(phic::openingCase(QString("O"), ""), CaseOption::Ordinary);
    EXPECT_EQ(phic::openingCase(std::nullopt, "D"), CaseOption::D);
    EXPECT_EQ(phic::openingCase(std::nullopt, "I"), std::nullopt) << "a member letter on the bill";
    EXPECT_EQ(phic::openingCase(std::nullopt, "b"), std::nullopt);
}

TEST(EstimateCaseType, TheCheckedLetterLastHitWins) {
    // Positions 0, 2 and 3 stand for O, C and D. When several flags are checked the later one
    // wins, and none checked gives an empty letter.
    EXPECT_EQ(phic::caseLetter({true, false, false, false}), "O");
    EXPECT_EQ(phic::caseLetter({false, false, true, false}), "C");
    EXPECT_EQ(phic::caseLetter({true, false, false, true}), "D");
    EXPECT_EQ(phic::caseLetter({false, false, false, false}), "");
}

TEST(EstimateDaysBox, ArrowsAndKeys) {
    // Down stops at 1 and does nothing on a blank box; up treats blank and 0 alike and yields 1.
    EXPECT_EQ(phic::daysDown("1"), std::nullopt);
    EXPECT_EQ(phic::daysDown("2"), QString("1"));
    EXPECT_EQ(phic::daysDown(""), std::nullopt);
    EXPECT_EQ(phic::daysUp(""), "1");
    EXPECT_EQ(phic::daysUp("5"), "6");
    EXPECT_EQ(phic::daysUp("0"), "1");
    for (char key : {'a', '-', '.', ' '})
        EXPECT_FALSE(phic::daysKeyAccepted(key)) << key;
    // 8 is the backspace key code, accepted along with the digits.
    for (int key : {8, int('0'), int('9')})
        EXPECT_TRUE(phic::daysKeyAccepted(key)) << key;
}

TEST(EstimateGridWidths, FromTheGridsWidth) {
    // Each narrow column is a fifth of the width, rounded: 10,003 / 5 = 2,000.6 gives 2,001. The
    // first column is twice that, 4,002.
    EXPECT_EQ(phic::computeGridWidths(10003), (std::array<int, 4>{4002, 2001, 2001, 2001}));
    EXPECT_EQ(phic::computeGridWidths(10002), (std::array<int, 4>{4000, 2000, 2000, 2000}))
        << "2000.4 rounds down";
    // For 10,000 the doctor columns take 15.75%, 38.5%, 19.25%, 19.25% and 5%.
    EXPECT_EQ(phic::doctorGridWidths(10000), (std::array<int, 5>{1575, 3850, 1925, 1925, 500}));
}

// Doctor rows: code, name, actual, medicare, kind.
std::unique_ptr<ui::GridEntryModel> doctorGrid(const QList<QStringList>& rows) {
    // Copies all five cells of each row below header row 0, so data rows start at 1 and column 3
    // holds the Medicare share.
    auto owned = std::make_unique<ui::GridEntryModel>();
    ui::GridEntryModel& grid = *owned;
    grid.setCols(5);
    grid.setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c)
            grid.setTextMatrix(r + 1, c, rows[r][c]);
    return owned;
}

TEST(PFLimits, PoolsAndAllowances) {
    struct Case {
        const char* what;
        double allowance;
        QList<QStringList> rows;
        QStringList medicare;
    };
    // Only column 3 is compared after ApplyPFLimits. Worked: an anesthesiologist's cap is 0.3 x
    // 12,000 = 3,600, so an actual 4,000.00 becomes 3,600.00, while 3,000.00 is under the cap and
    // taken as it is.
    const Case cases[] = {
        {"a surgeon under the allowance takes the fee; the next finds the pool too small",
         12000,
         {{"S1", "ONE", "10,000.00", "9,000.00", "S"}, {"S2", "TWO", "10,000.00", "9,000.00", "S"}},
         {"10,000.00", "9,000.00"}},
        {"a surgeon without a fee gets the allowance and leaves the pool",
         12000,
         {{"S1", "ONE", "0.00", "50", "S"}, {"S2", "TWO", "10,000.00", "16000", "S"}},
         {"12,000.00", "10,000.00"}},
        {"the tie writes the allowance and takes it from the pool",
         12000,
         {{"S1", "ONE", "12,000.00", "5,000.00", "S"},
          {"S2", "TWO", "3,000.00", "4,000.00", "S"},
          {"S3", "THREE", "3,000.00", "1,000.00", "S"}},
         {"12,000.00", "3,000.00", "3,000.00"}},
        {"anesthesiologists draw on their own pool at 0.3 of the allowance",
         12000,
         {{"A1", "ONE", "3,000.00", "2,000.00", "A"},
          {"A2", "TWO", "4,000.00", "2,500.00", "A"},
          {"S1", "THREE", "5,000.00", "100.00", "S"}},
         {"3,000.00", "2,500.00", "5,000.00"}},
        {"an anesthesiologist over the allowance gets it",
         12000,
         {{"A1", "ONE", "4,000.00", "2,000.00", "A"}},
         {"3,600.00"}},
        {"physicians, lower-case kinds and rows without a name are never changed",
         12000,
         {{"P1", "ONE", "1,000.00", "7", "P"},
          {"S1", "TWO", "1,000.00", "8", "s"},
          {"S2", "", "1,000.00", "9", "S"},
          {"S3", "FOUR", "1,000.00", "10", ""}},
         {"7", "8", "9", "10"}},
        {"no allowance configured: 0.00 unless the share exceeds the pool",
         0,
         {{"S1", "ONE", "1,000.00", "500.00", "S"},
          {"S2", "TWO", "1,000.00", "17,000.00", "S"},
          {"S3", "THREE", "", "1", "S"}},
         {"0.00", "17,000.00", "0.00"}},
    };
    for (const Case& c : cases) {
        auto owned = doctorGrid(c.rows);
        auto& grid = *owned;
        phic::ApplyPFLimits(grid, c.allowance);
        EXPECT_EQ(column(grid, 3), c.medicare) << c.what;
    }
}

TEST(EstimateSave, ArgumentsInOrderAsNumbers) {
    auto owned = computeGrid(true, {"2,000.00", "1,234.50", "", "abc"});
    auto& grid = *owned;
    for (int row = 1; row <= 4; ++row) {
        grid.setTextMatrix(row, 2, QString::number(row * 100));
        grid.setTextMatrix(row, 3, QString::number(row));
    }
    // The arguments are the two IDs, then actual, Medicare and patient amounts for four categories
    // each, then the user code and four more values.
    const QVariantList args =
        phic::estimateSaveArguments(grid, {true}, "260001", "H000101", "1001");
    ASSERT_EQ(args.size(), 19);
    EXPECT_EQ(args.mid(0, 2), QVariantList({"260001", "H000101"}));
    // Row 3's blank actual and row 4's abc both arrive as 0.0.
    EXPECT_EQ(args.mid(2, 12), QVariantList({2000.0, 1234.5, 0.0, 0.0, 100.0, 200.0, 300.0, 400.0,
                                             1.0, 2.0, 3.0, 4.0}));
    // For this admission the user code is followed by 1, 1, 0.0 and an empty string.
    EXPECT_EQ(args.mid(14), QVariantList({"1001", 1, 1, 0.0, QString()}));
    EXPECT_EQ(args[18].toString(), "");
}

TEST(EstimateSave, AVisitSendsNoRoomAndBoard) {
    auto owned = computeGrid(false, {"500.00", "600.00", "700.00"});
    auto& grid = *owned;
    for (int row = 1; row <= 3; ++row)
        grid.setTextMatrix(row, 2, "10.00");
    const QVariantList args = phic::estimateSaveArguments(grid, {false}, "000451B", "H1", "1001");
    // A visit's three rows fill slots 2-4 of each group, leaving the room-and-board slot 0.0; the
    // blank patient cells arrive as 0.0.
    EXPECT_EQ(args.mid(2, 12),
              QVariantList({0.0, 500.0, 600.0, 700.0, 0.0, 10.0, 10.0, 10.0, 0.0, 0.0, 0.0, 0.0}));
    // Slot 16 is 2 for a visit, where the admission test expects 1.
    EXPECT_EQ(args[16], 2);
}

TEST(RuvTotals, LinesWithAReferenceAndNumericFees) {
    // The second line has no reference and the third a non-numeric fee, so only the first line's
    // fees count.
    const phic::RuvTotals totals =
        phic::ruvTotals({{"R1", "1,500.00", "250.50"}, {"", "99.00", "1.00"}, {"R3", "abc", ""}});
    EXPECT_EQ(base::formatNumber(totals.orFee, "Standard"), "1,500.00");
    EXPECT_EQ(base::formatNumber(totals.doctorFee, "Standard"), "250.50");
    // A computation exists only for a non-zero amount; blank and 0.00 both count as none.
    EXPECT_FALSE(phic::ruvHasComputation(""));
    EXPECT_TRUE(phic::ruvHasComputation("1,234.50"));
    EXPECT_FALSE(phic::ruvHasComputation("0.00"));
    EXPECT_EQ(phic::ruvFee("abc"), 0);
    EXPECT_EQ(phic::ruvFee("250.50"), 250.5);
    EXPECT_EQ(phic::ruvFee(""), 0);
}

} // namespace

// A typed Medicare share is an amount as every amount box reads it, within what its category may
// carry; anything else, a blank cell too, is refused and the cell shows what it showed before,
// never a part of what was typed nor 0.00.
TEST(EstimateShares, ATypedShareIsTakenWholeOrRefused) {
    struct Case {
        const char* typed;
        const char* refusal; // nullptr: taken
        QStringList medicare;
        QStringList patient;
    };
    // These are the shares ComputeEstimate writes for Ordinary over 3 days: room and board 3,300
    // (patient 1,700), drugs capped at 4,000, and OR capped at 5,000 (patient 4,000). A refused
    // entry must leave exactly these.
    const QStringList computed{"3,300.00", "4,000.00", "1,000.00", "5,000.00", "13,300.00"};
    const QStringList computedPatient{"1,700.00", "1,250.50", "0.00", "4,000.00", "6,950.50"};
    // Worked: taking 2500.5 makes the Medicare total 3,300 + 2,500.50 + 1,000 + 5,000 = 11,800.50
    // and the drugs patient share 5,250.50 - 2,500.50 = 2,750.00. The entry 4,000.01 is one
    // centavo over the drugs limit.
    const Case cases[] = {
        {"2500.5",
         nullptr,
         {"3,300.00", "2,500.50", "1,000.00", "5,000.00", "11,800.50"},
         {"1,700.00", "2,750.00", "0.00", "4,000.00", "8,450.00"}},
        {"2,500.00",
         nullptr,
         {"3,300.00", "2,500.00", "1,000.00", "5,000.00", "11,800.00"},
         {"1,700.00", "2,750.50", "0.00", "4,000.00", "8,450.50"}},
        {"12abc", "Please check the amount entered!", computed, computedPatient},
        {"", "Please check the amount entered!", computed, computedPatient},
        {"  ", "Please check the amount entered!", computed, computedPatient},
        {"25-00", "Please check the amount entered!", computed, computedPatient},
        {"-5", "Please check the amount entered!", computed, computedPatient},
        {"1e3", "Please check the amount entered!", computed, computedPatient},
        {"4,000.01", "The PHIC share of Drugs cannot exceed 4,000.00.", computed, computedPatient},
    };
    for (const Case& c : cases) {
        auto owned = computeGrid(true, {"5,000.00", "5,250.50", "1,000.00", "9,000.00"});
        auto& grid = *owned;
        // The row label in column 0 names the category in the over-limit message.
        grid.setTextMatrix(2, 0, "Drugs");
        const phic::EstimateInputs in = limited(CaseOption::Ordinary, "3", rateType());
        phic::ComputeEstimate(grid, in, false);
        // This snapshot, taken before the edit, is what a refusal puts back.
        const QStringList accepted = phic::shareCells(grid, in.layout);
        grid.setTextMatrix(2, 2, c.typed);
        // An empty optional means the typed share was taken, and value_or turns it into the empty
        // string that a null refusal compares equal to.
        const std::optional<QString> refusal = phic::HoldTypedShares(grid, in, accepted);
        EXPECT_EQ(refusal.value_or(QString()), QString::fromLatin1(c.refusal)) << c.typed;
        EXPECT_EQ(column(grid, 2), c.medicare) << c.typed;
        EXPECT_EQ(column(grid, 3), c.patient) << c.typed;
    }
}
