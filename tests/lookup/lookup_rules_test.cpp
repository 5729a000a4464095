/*
 * Tests the lookup's pure rules, with no window or database. They cover how top-box text becomes
 * the SearchCriteria fields (last name, hospital #, admission #, room), which procedure and
 * arguments listCall builds for each patient type and page, and how column clicks toggle sort
 * direction and header arrows. They also cover how billed rows are marked, which workspace window
 * is chosen and how the splitter and panes are clamped for a width of 12000.
 */
#include "lookup/list_presentation.h"
#include "lookup/pane_layout.h"
#include "lookup/search_criteria.h"
#include "lookup/workspace_choice.h"

#include <gtest/gtest.h>

namespace {

using lookup::PatientType;
using lookup::SearchCriteria;

struct AdvancedCase {
    const char* typed;
    SearchCriteria expected;
};

class AdvancedSearch : public ::testing::TestWithParam<AdvancedCase> {};

TEST_P(AdvancedSearch, ClassifiesTheTypedText) {
    EXPECT_EQ(lookup::topSearchCriteria("Advanced", GetParam().typed), GetParam().expected);
}

// Under Advanced, "H" plus digits is a hospital number without the H, and digits with an optional
// "B" are an admission number, trimmed. A leading minus gives a room without the minus, and a lone
// "-" leaves every field empty. Anything else, even "H" alone or "H12X", is a name, upper-cased.
INSTANTIATE_TEST_SUITE_P(Texts, AdvancedSearch,
                         ::testing::Values(AdvancedCase{"H123", {"", "123", "", ""}},
                                           AdvancedCase{"123B", {"", "", "123B", ""}},
                                           AdvancedCase{"905", {"", "", "905", ""}},
                                           AdvancedCase{" 905 ", {"", "", "905", ""}},
                                           AdvancedCase{"-305", {"", "", "", "305"}},
                                           AdvancedCase{"-", {"", "", "", ""}},
                                           AdvancedCase{"H", {"H", "", "", ""}},
                                           AdvancedCase{"H12X", {"H12X", "", "", ""}},
                                           AdvancedCase{"B", {"B", "", "", ""}},
                                           AdvancedCase{"dela cruz", {"DELA CRUZ", "", "", ""}}));

TEST(ClassifySearchText, TellsTheKind) {
    EXPECT_EQ(lookup::ClassifySearchText("-1"), lookup::SearchKind::Room);
    EXPECT_EQ(lookup::ClassifySearchText("905"), lookup::SearchKind::AdmissionNumber);
    EXPECT_EQ(lookup::ClassifySearchText("H7"), lookup::SearchKind::HospitalNumber);
    EXPECT_EQ(lookup::ClassifySearchText("7B"), lookup::SearchKind::AdmissionNumber);
    EXPECT_EQ(lookup::ClassifySearchText("CRUZ"), lookup::SearchKind::Name);
}

// Any other choice skips trimming, upper-casing and classifying, so " 305" keeps its space and
// "-305" stays a last name.
TEST(TopSearch, AnyOtherChoiceTakesTheTextUnchangedAsItsOneCriterion) {
    EXPECT_EQ(lookup::topSearchCriteria("Room #", " 305"), (SearchCriteria{"", "", "", " 305"}));
    EXPECT_EQ(lookup::topSearchCriteria("Last Name", "-305"), (SearchCriteria{"-305", "", "", ""}));
    EXPECT_EQ(lookup::topSearchCriteria("Hospital #", "H1"), (SearchCriteria{"", "H1", "", ""}));
    EXPECT_EQ(lookup::topSearchCriteria("Admission #", "x"), (SearchCriteria{"", "", "x", ""}));
}

// Out-patients get the first three criteria, trimmed, and no room. In-patients also get the room,
// untrimmed. A room search for out-patients therefore sends three empty strings.
TEST(ListCall, ChoosesTheProcedureTrimsThreeArgumentsAndKeepsTheRoom) {
    const SearchCriteria c{" CRUZ ", " 1 ", " 905 ", " 305"};
    const auto out = lookup::listCall(PatientType::OutPatient, c);
    EXPECT_EQ(out.procedure, "Billing..sp_Billing_LoadOutPatients");
    EXPECT_EQ(out.arguments, (QVariantList{"CRUZ", "1", "905"}));
    const auto in = lookup::listCall(PatientType::InPatient, c);
    EXPECT_EQ(in.procedure, "Billing..sp_Billing_LoadInPatients");
    EXPECT_EQ(in.arguments, (QVariantList{"CRUZ", "1", "905", " 305"}));
    EXPECT_EQ(lookup::listCall(PatientType::Both, c).procedure,
              "Billing..sp_Billing_LoadMasterPatients");
    // A room search for out-patients asks with three empty criteria.
    EXPECT_EQ(
        lookup::listCall(PatientType::OutPatient, lookup::topSearchCriteria("Advanced", "-305"))
            .arguments,
        (QVariantList{"", "", ""}));
}

// The page's four fields follow the criteria. Out-patients send three criteria before them, while
// Both sends four, room included.
TEST(ListCall, APageFollowsTheCriteriaOfEachProcedure) {
    const SearchCriteria c{"CRUZ", "", "", ""};
    const lookup::ListPage page{500, "CRUZ", "ANA", "905"};
    EXPECT_EQ(lookup::listCall(PatientType::OutPatient, c, page).arguments,
              (QVariantList{"CRUZ", "", "", 500, "CRUZ", "ANA", "905"}));
    EXPECT_EQ(lookup::listCall(PatientType::Both, c, page).arguments,
              (QVariantList{"CRUZ", "", "", "", 500, "CRUZ", "ANA", "905"}));
}

// Positions run 1 to 9 and start unset. The first click on a position sorts descending, and each
// further click flips the order.
TEST(SortDirections, AColumnNeverClickedSortsDescendingFirst) {
    lookup::SortDirections directions;
    for (int position = 1; position <= 9; ++position)
        EXPECT_FALSE(directions.direction(position));
    EXPECT_EQ(directions.click(3), Qt::DescendingOrder);
    EXPECT_EQ(directions.click(3), Qt::AscendingOrder);
    EXPECT_EQ(directions.click(3), Qt::DescendingOrder);
    // Only the column being sorted shows an arrow; every other header column shows Blank.
    EXPECT_EQ(lookup::headerIcon(3, 3, Qt::DescendingOrder), "ArrowDown");
    EXPECT_EQ(lookup::headerIcon(3, 3, Qt::AscendingOrder), "ArrowUp");
    EXPECT_EQ(lookup::headerIcon(2, 3, Qt::AscendingOrder), "Blank");
}

TEST(RowMark, BilledRowsAreDarkBlueAndBold) {
    const QColor text(1, 2, 3);
    // An empty billing date keeps the given colour and plain weight. Any date marks the row Billed
    // in bold dark blue.
    const auto open = lookup::rowMark("", text);
    EXPECT_EQ(open.icon, "Open");
    EXPECT_EQ(open.colour, text);
    EXPECT_FALSE(open.bold);
    const auto billed = lookup::rowMark("03/01/2023", text);
    EXPECT_EQ(billed.icon, "Billed");
    EXPECT_EQ(billed.colour, QColor(0, 0, 192));
    EXPECT_TRUE(billed.bold);
}

struct WorkspaceCase {
    PatientType type;
    const char* idNum;
    int partition;
    const char* window;
};

class WorkspaceChoice : public ::testing::TestWithParam<WorkspaceCase> {};

TEST_P(WorkspaceChoice, FollowsTheTypeTheNumberAndTheSwitch) {
    const auto& c = GetParam();
    EXPECT_EQ(lookup::chooseWorkspace(c.type, c.idNum, c.partition).window, c.window);
}

// With the switch at 0, the in-patient and out-patient types both open frmInPatientV1 even for a
// "B" number. Only Both with a "B" number opens frmOutPatientV1. With the switch at 1, the "B"
// suffix alone chooses between frmOutPatient and frmInPatient.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkspaceChoice,
    ::testing::Values(WorkspaceCase{PatientType::InPatient, "905", 0, "frmInPatientV1"},
                      WorkspaceCase{PatientType::OutPatient, "905", 0, "frmInPatientV1"},
                      WorkspaceCase{PatientType::InPatient, "905B", 0, "frmInPatientV1"},
                      WorkspaceCase{PatientType::Both, "905B", 0, "frmOutPatientV1"},
                      WorkspaceCase{PatientType::Both, "905B", 1, "frmOutPatient"},
                      WorkspaceCase{PatientType::Both, "905", 1, "frmInPatient"}));

struct SplitterCase {
    int pointer;
    int bar;
    int x, boxes, frame5Left, frame5Width, list;
};

class Splitter : public ::testing::TestWithParam<SplitterCase> {};

// The pointer is clamped into the bar's range first, and the panes are then sized from that
// clamped bar.
TEST_P(Splitter, ClampsTheBarAndThePanes) {
    const auto& c = GetParam();
    EXPECT_EQ(lookup::splitterBarLeft(c.pointer, 12000), c.bar);
    const auto pane = lookup::SizeControls(c.bar, 12000);
    EXPECT_EQ(pane.x, c.x);
    EXPECT_EQ(pane.categoryBoxWidth, c.boxes);
    EXPECT_EQ(pane.picture1Width, c.x);
    EXPECT_EQ(pane.frame5Left, c.frame5Left);
    EXPECT_EQ(pane.frame5Width, c.frame5Width);
    EXPECT_EQ(pane.listWidth, c.list);
}

// The pointer 300 rises to 500 and 11800 falls to 11500. The pane x keeps the bar within 750 to
// 11250. In each row the boxes are x − 750, frame5Left is x + 80, frame5Width is 12000 − x − 240
// and the list is frame5Width − 150; for x = 4000 that gives 3250, 4080, 7760 and 7610.
INSTANTIATE_TEST_SUITE_P(Cases, Splitter,
                         ::testing::Values(SplitterCase{300, 500, 750, 0, 830, 11010, 10860},
                                           SplitterCase{11800, 11500, 11250, 10500, 11330, 510,
                                                        360},
                                           SplitterCase{4000, 4000, 4000, 3250, 4080, 7760, 7610}));

} // namespace
