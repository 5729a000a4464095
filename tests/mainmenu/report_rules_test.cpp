/*
 * Table-driven tests for the plain rules behind the main menu's report dialogs, with no widgets or
 * database involved. The rules covered are the default date range for each form type and when the
 * per-item box is offered. They also cover which one-date report names the dialog prints and with
 * what values, and which daily-revenue template a choice maps to. The last two are that choice's
 * parameter list and its title. Each parameterised suite feeds a table of cases to one test.
 */
#include "mainmenu/report_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace mainmenu;

// Parses US-style MM/dd/yyyy text, giving an invalid QDate for anything else.
QDate us(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("MM/dd/yyyy"));
}

struct RangeCase {
    const char* today;
    int formType;
    const char* from;
    const char* to;
};

class DefaultRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DefaultRange, FollowsTheFormType) {
    const RangeCase& c = GetParam();
    const DateRange range = defaultRange(c.formType, us(c.today));
    EXPECT_EQ(range.from, us(c.from));
    EXPECT_EQ(range.to, us(c.to));
}

// Form types 1, 5 and an unlisted 9 give today alone, and 2 gives the seven days up to today,
// including across a year end. Type 4 runs from the first of the month. Type 3 gives a half year:
// 06/30 gives 01/01 to 06/30, while 07/01 gives 07/01 to 12/31, the whole second half.
INSTANTIATE_TEST_SUITE_P(Table, DefaultRange,
                         ::testing::Values(RangeCase{"03/15/2023", 1, "03/15/2023", "03/15/2023"},
                                           RangeCase{"03/15/2023", 5, "03/15/2023", "03/15/2023"},
                                           RangeCase{"03/03/2023", 2, "02/24/2023", "03/03/2023"},
                                           RangeCase{"01/02/2024", 2, "12/26/2023", "01/02/2024"},
                                           RangeCase{"06/30/2023", 3, "01/01/2023", "06/30/2023"},
                                           RangeCase{"07/01/2023", 3, "07/01/2023", "12/31/2023"},
                                           RangeCase{"03/15/2023", 4, "03/01/2023", "03/15/2023"},
                                           RangeCase{"03/01/2023", 4, "03/01/2023", "03/01/2023"},
                                           RangeCase{"03/15/2023", 9, "03/15/2023", "03/15/2023"}));

// Needs form type 5 and an exact, case-sensitive name. A trailing space or extra words fail.
TEST(PerItem, OnlyTheBusinessVolumeSummaryOfFormTypeFiveOffersIt) {
    EXPECT_TRUE(offersPerItem(5, "Business Volume"));
    EXPECT_FALSE(offersPerItem(5, "Business Volume Version 2"));
    EXPECT_FALSE(offersPerItem(5, "business volume"));
    EXPECT_FALSE(offersPerItem(5, "Business Volume "));
    EXPECT_FALSE(offersPerItem(4, "Business Volume"));
    EXPECT_FALSE(offersPerItem(5, ""));
}

struct OneDateCase {
    const char* reportType;
    const char* file; // "" when the caller prints
    QVariantList values;
    const char* title;
};

class OneDateNames : public ::testing::TestWithParam<OneDateCase> {};

TEST_P(OneDateNames, ChooseTheReportTheDialogPrints) {
    const OneDateCase& c = GetParam();
    const auto call = oneDateReport(c.reportType, "03/15/2023", "Rizal Ave.");
    // An empty file in the table means the name should give no call, leaving the dialog's caller
    // to print.
    if (!*c.file) {
        EXPECT_FALSE(call);
        return;
    }
    ASSERT_TRUE(call);
    EXPECT_EQ(call->file, c.file);
    EXPECT_EQ(call->values, c.values);
    EXPECT_EQ(call->title, c.title);
}

// The discharge lists take site, date and then a flag of "1" for in-patient or "0" for OPD, while
// the others take date then site. One lower-case name still maps, and it is titled in its listed
// form. A trailing space on a discharge name gives no match.
INSTANTIATE_TEST_SUITE_P(Table, OneDateNames,
                         ::testing::Values(OneDateCase{"List of Daily Discharges",
                                                       "DischargesForTheDay.RPT",
                                                       {"Rizal Ave.", "03/15/2023", "1"},
                                                       "List of Daily Discharges"},
                                           OneDateCase{"List of OPD Daily Discharges",
                                                       "DischargesForTheDay.RPT",
                                                       {"Rizal Ave.", "03/15/2023", "0"},
                                                       "List of OPD Daily Discharges"},
                                           OneDateCase{"LIST OF OPD DAILY DISCHARGES W/OUT PHIC",
                                                       "DischargesForTheDayPersonal.RPT",
                                                       {"Rizal Ave.", "03/15/2023", "0"},
                                                       "LIST OF OPD DAILY DISCHARGES W/OUT PHIC"},
                                           OneDateCase{"personal accounts with balances",
                                                       "PersonalAccountsWithBalances.rpt",
                                                       {"03/15/2023", "Rizal Ave."},
                                                       "Personal Accounts With Balances"},
                                           OneDateCase{"List of Billed Patients",
                                                       "ListOfBilledPatients.rpt",
                                                       {"03/15/2023", "Rizal Ave."},
                                                       "List of Billed Patients"},
                                           OneDateCase{"Daily Income Report", "", {}, ""},
                                           OneDateCase{"List of Daily Discharges ", "", {}, ""}));

struct FileCase {
    Amounts amounts;
    Layout layout;
    const char* client;
    const char* code;
    const char* patientType;
    const char* reportType;
    const char* file;
};

class RevenueFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(RevenueFiles, TakeTheFirstMatchingRow) {
    const FileCase& c = GetParam();
    RevenueChoice choice;
    choice.amounts = c.amounts;
    choice.layout = c.layout;
    // With allCodes off, the code field takes part in choosing the file.
    choice.allCodes = false;
    choice.code = c.code;
    choice.patientType = c.patientType;
    choice.reportType = c.reportType;
    EXPECT_EQ(revenueFile(choice, c.client), c.file);
}

// Short aliases keep each table row on a line or two.
constexpr auto Gross = Amounts::Gross;
constexpr auto Net = Amounts::Net;
constexpr auto Detailed = Layout::Detailed;
constexpr auto Summary = Layout::Summary;

// With ACCOUNTING, PRV gets accounting or dispensed variants. For KWJ only the exact code "OC"
// adds the OC suffix to detailed layouts, while "OC " and "oc" fall back to the plain files, and
// QEN never gets the suffix.
INSTANTIATE_TEST_SUITE_P(
    Table, RevenueFiles,
    ::testing::Values(
        FileCase{Gross, Detailed, "QEN", "", "C", "", "DailyRevenueChargesGross.rpt"},
        FileCase{Gross, Summary, "QEN", "", "C", "", "DailyRevenueChargesSummaryGross.rpt"},
        FileCase{Gross, Detailed, "PRV", "", "D", "ACCOUNTING",
                 "DailyRevenueChargesGross_Dispensed.rpt"},
        FileCase{Gross, Summary, "PRV", "", "I", "ACCOUNTING",
                 "DailyRevenueChargesSummaryGross_Acctng.rpt"},
        FileCase{Gross, Summary, "PRV", "", "D", "ACCOUNTING",
                 "DailyRevenueChargesSummaryGrossDispensed.rpt"},
        FileCase{Gross, Detailed, "PRV", "", "O", "ACCOUNTING",
                 "DailyRevenueChargesGross_Acctng.rpt"},
        FileCase{Gross, Detailed, "KWJ", "OC", "D", "", "DailyRevenueChargesGrossOC.rpt"},
        FileCase{Gross, Summary, "KWJ", "OC", "I", "", "DailyRevenueChargesSummaryGross.rpt"},
        FileCase{Gross, Detailed, "QEN", "OC", "I", "", "DailyRevenueChargesGross.rpt"},
        FileCase{Gross, Detailed, "KWJ", "OC ", "I", "", "DailyRevenueChargesGross.rpt"},
        FileCase{Net, Detailed, "KWJ", "OC", "I", "", "DailyRevenueChargesOC.rpt"},
        FileCase{Net, Detailed, "KWJ", "oc", "D", "ACCOUNTING", "DailyRevenueCharges.rpt"},
        FileCase{Net, Summary, "KWJ", "OC", "D", "", "DailyRevenueChargesSummary.rpt"}));

struct ValuesCase {
    bool allCodes;
    const char* code;
    bool withTax;
    QVariantList values;
};

class RevenueValues : public ::testing::TestWithParam<ValuesCase> {};

// Values go in the order: start date, code or "ALL", patient type, end date, then "Y" or "N" for
// tax.
TEST_P(RevenueValues, PassTheRangeCodeGroupAndTax) {
    const ValuesCase& c = GetParam();
    RevenueChoice choice;
    choice.allCodes = c.allCodes;
    choice.code = c.code;
    choice.withTax = c.withTax;
    choice.patientType = "C";
    choice.startDate = "03/01/2023";
    choice.endDate = "03/15/2023";
    EXPECT_EQ(revenueValues(choice), c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RevenueValues,
    ::testing::Values(
        // "All" prints every code even with a code left in the box.
        ValuesCase{true, "LB", false, {"03/01/2023", "ALL", "C", "03/15/2023", "N"}},
        ValuesCase{false, "", false, {"03/01/2023", "ALL", "C", "03/15/2023", "N"}},
        ValuesCase{false, "LB", false, {"03/01/2023", "LB", "C", "03/15/2023", "N"}},
        ValuesCase{false, "28", true, {"03/01/2023", "28", "C", "03/15/2023", "Y"}}));

// The title names only the layout.
TEST(RevenueTitle, NamesTheLayout) {
    EXPECT_EQ(revenueTitle(Layout::Detailed), "Daily Income Charges Report - Detailed");
    EXPECT_EQ(revenueTitle(Layout::Summary), "Daily Income Charges Report - Summary");
}

} // namespace
