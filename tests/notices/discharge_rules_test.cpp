/*
 * Table-driven checks on the discharge rules, with no database or windows. The board's 49 columns
 * are checked against each cost centre's icon and date positions. Clearance values, answers and
 * cut-off times are checked as they are read from stored forms, and dates as they are written for
 * display. The sort toggle, the save argument list and the notice and layout helpers are checked
 * by tracing fixed inputs to exact outputs.
 */
#include "notices/discharge_rules.h"

#include <gtest/gtest.h>
#include <set>

using namespace notices;

namespace {

// Looks a cost centre up by its field name and returns null for a department the board leaves out.
const BoardCostCentre* centre(const char* field) {
    for (const BoardCostCentre& c : boardCostCentres())
        if (QLatin1String(c.field) == QLatin1String(field))
            return &c;
    return nullptr;
}

} // namespace

TEST(BoardColumnMap, EachCostCentreHasItsIconAndDatePositions) {
    struct Case {
        const char* field;
        int icon;
        const char* iconCaption;
        int width;
        int date;
        const char* dateCaption;
    };
    // A sample across the range, with icons at 5 to 26 and dates at 27 to 48. Icon widths vary
    // while every date column is 1000 wide, and captions need not follow field names, as
    // LRClearDate shows EYE.
    const Case cases[] = {
        {"XRClearDate", 5, "XR", 450, 27, "X-Ray"},
        {"CTClearDate", 7, "CT", 500, 29, "CT Scan"},
        {"PHClearDate", 11, "PH", 450, 43, "Pharmacy"},
        {"EYClearDate", 21, "EY", 450, 41, "Endo"},
        {"NUClearDate", 22, "NU", 450, 33, "Nuclear"},
        {"LRClearDate", 25, "EYE", 550, 47, "LASER"},
        {"DTClearDate", 26, "DT", 550, 48, "Dietary"},
        {"DIClearDate", 16, "DI", 450, 42, "Hemo"},
        {"PAClearDate", 17, "PA", 450, 45, "Pulmo"},
    };
    const QList<BoardColumn> columns = boardColumns();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const BoardCostCentre* found = centre(c.field);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->iconColumn, c.icon);
        EXPECT_EQ(found->dateColumn, c.date);
        EXPECT_EQ(columns[c.icon].caption, c.iconCaption);
        EXPECT_EQ(columns[c.icon].width, c.width);
        EXPECT_EQ(columns[c.date].caption, c.dateCaption);
        EXPECT_EQ(columns[c.date].width, 1000);
    }
}

TEST(BoardColumnMap, UsesEveryIconAndDatePositionOnceAfterTheFiveTextColumns) {
    std::set<int> icons;
    std::set<int> dates;
    for (const BoardCostCentre& c : boardCostCentres()) {
        icons.insert(c.iconColumn);
        dates.insert(c.dateColumn);
    }
    // 22 distinct positions from 5 to 26 fill that range with no gap; dates do the same from 27 to
    // 48. Together with the five text columns that makes 5 + 22 + 22 = 49.
    EXPECT_EQ(icons.size(), 22u);
    EXPECT_EQ(*icons.begin(), 5);
    EXPECT_EQ(*icons.rbegin(), 26);
    EXPECT_EQ(dates.size(), 22u);
    EXPECT_EQ(*dates.begin(), 27);
    EXPECT_EQ(*dates.rbegin(), 48);
    const QList<BoardColumn> columns = boardColumns();
    ASSERT_EQ(columns.size(), 49);
    const QStringList head{"Adm #", "Patient's Name", "Room #", "Notice Date", "Status"};
    const int widths[] = {1000, 3000, 1000, 1800, 1500};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(columns[i].caption, head[i]);
        EXPECT_EQ(columns[i].width, widths[i]);
    }
    // The clearing window's four departments that the board leaves out.
    for (const char* absent : {"NICClearDate", "AUClearDate", "ICClearDate", "CEClearDate"})
        EXPECT_EQ(centre(absent), nullptr) << absent;
}

TEST(ClearanceValue, GivesTheIconAndTheBoxState) {
    struct Case {
        QVariant value;
        const char* icon;
        bool cleared;
    };
    // Null and empty text are uncleared; any other text counts as cleared, even a single blank.
    const Case cases[] = {
        {QVariant(), "Uncleared", false},
        {QVariant(QString()), "Uncleared", false},
        {QVariant(QStringLiteral("2023-03-05 09:00:00")), "Cleared", true},
        {QVariant(QStringLiteral(" ")), "Cleared", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clearanceIcon(c.value), c.icon) << c.value.toString().toStdString();
        EXPECT_EQ(isCleared(c.value), c.cleared);
    }
}

TEST(BoardText, WritesDatesAsTheWorkstationDoesAndLeavesOtherTextAlone) {
    EXPECT_EQ(boardText(QVariant()), "");
    // Dates are written as M/d/yyyy h:mm:ss AP, and a midnight time is dropped; text that is not a
    // date passes through unchanged.
    EXPECT_EQ(boardText(QStringLiteral("2023-03-05 09:00:00")), "3/5/2023 9:00:00 AM");
    EXPECT_EQ(boardText(QStringLiteral("2023-03-05 00:00:00")), "3/5/2023");
    EXPECT_EQ(boardText(QStringLiteral("301")), "301");
    EXPECT_EQ(boardText(QStringLiteral("D'SOUZA, MARIA L")), "D'SOUZA, MARIA L");
}

TEST(SortStep, ReversesTheDirectionAtEveryStep) {
    SortState sort; // column 1, descending: the first load shows A to Z
    struct Step {
        int column;
        int expectedColumn;
        bool ascending;
    };
    // The start is column 1 descending. The steps give ascending, descending, then column 3
    // ascending, column 1 descending and ascending, so the direction flips on every step, even
    // when the column changes.
    const Step steps[] = {{1, 1, true}, {1, 1, false}, {3, 3, true}, {1, 1, false}, {1, 1, true}};
    for (const Step& s : steps) {
        sort.step(s.column);
        EXPECT_EQ(sort.column, s.expectedColumn);
        EXPECT_EQ(sort.ascending, s.ascending);
    }
}

TEST(ClearNoticesArguments, CarryTheStatesInBoxOrderAndTheAllClearedFlag) {
    std::array<int, kClearanceBoxes> all;
    all.fill(1);
    QVariantList args = clearNoticesArguments("812", "1001", all);
    // 29 arguments: the admission, the user, the 26 box states and the all-cleared flag.
    ASSERT_EQ(args.size(), 29);
    EXPECT_EQ(args[0], "812");
    EXPECT_EQ(args[1], "1001");
    for (int i = 2; i < 28; ++i)
        EXPECT_EQ(args[i].toInt(), 1);
    EXPECT_EQ(args[28].toInt(), 1);

    std::array<int, kClearanceBoxes> noNicu = all;
    // Box 12, NICU, lands at argument 14 after the two leading values; one unticked box turns the
    // flag to 0.
    noNicu[12] = 0;
    EXPECT_EQ(QLatin1String(clearanceBoxes()[12].caption), QLatin1String("NICU"));
    args = clearNoticesArguments("812", "1001", noNicu);
    EXPECT_EQ(args[14].toInt(), 0); // the 15th argument
    EXPECT_EQ(args[13].toInt(), 1);
    EXPECT_EQ(args[28].toInt(), 0);

    std::array<int, kClearanceBoxes> none{};
    args = clearNoticesArguments("812", "1001", none);
    for (int i = 2; i < 29; ++i)
        EXPECT_EQ(args[i].toInt(), 0);
}

TEST(ClearanceAnswer, OnlyTheTextOneClears) {
    // The text "1" and the integer 1 both clear; "0", empty text, a null QVariant and nullopt do
    // not.
    EXPECT_TRUE(clearanceAnswerClears(QVariant(QStringLiteral("1"))));
    EXPECT_TRUE(clearanceAnswerClears(QVariant(1)));
    EXPECT_FALSE(clearanceAnswerClears(QVariant(QStringLiteral("0"))));
    EXPECT_FALSE(clearanceAnswerClears(QVariant(QString())));
    EXPECT_FALSE(clearanceAnswerClears(QVariant()));
    EXPECT_FALSE(clearanceAnswerClears(std::nullopt));
}

TEST(CutOffTime, IsWrittenOnTheTwentyFourHourClockAndReadFromTheStoredForms) {
    EXPECT_EQ(cutOffText(QTime(17, 30)), "17:30:00");
    EXPECT_EQ(cutOffText(QTime(0, 0)), "00:00:00");
    // Reads 24-hour text, 12-hour text with AM or PM in either case, or the time part of a date
    // and time. Null, empty and unparsable values give nullopt.
    const std::pair<QVariant, std::optional<QTime>> cases[] = {
        {QStringLiteral("17:30:00"), QTime(17, 30)},
        {QStringLiteral("5:30:00 PM"), QTime(17, 30)},
        {QStringLiteral("5:30:00 am"), QTime(5, 30)},
        {QStringLiteral("2023-03-05 17:45:10"), QTime(17, 45, 10)},
        {QVariant(), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("after lunch"), std::nullopt},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(cutOffTime(stored), expected) << stored.toString().toStdString();
}

TEST(PendingNotice, PutsTheNameBetweenTheTwoFirstTexts) {
    EXPECT_EQ(pendingRequestNotice("DELA CRUZ, JUAN S"),
              "There are still pending request(s) for Patient DELA CRUZ, JUAN S in the following "
              "Department(s) listed below. Please inform the concerned department(s) to process "
              "all the request(s) before you can proceed with the SOA Printing.");
    // An empty name leaves two spaces between "Patient" and "in".
    EXPECT_TRUE(pendingRequestNotice("").startsWith(
        "There are still pending request(s) for Patient  in the following"));
}

TEST(PharmacyLayout, WidensOnlyTheColumnsThatExist) {
    // At most four widths are returned, 200, 2000, 3000 and 2000; fewer columns get the leading
    // part of that list.
    EXPECT_EQ(pharmacyColumnWidths(5), QList<int>({200, 2000, 3000, 2000}));
    EXPECT_EQ(pharmacyColumnWidths(6), QList<int>({200, 2000, 3000, 2000}));
    EXPECT_EQ(pharmacyColumnWidths(3), QList<int>({200, 2000, 3000}));
    EXPECT_EQ(pharmacyColumnWidths(1), QList<int>({200}));
}
