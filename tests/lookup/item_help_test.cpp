/*
 * Tests the item help lookup. findItemRow finds the first pick-list key that typed text matches,
 * where the text may use wildcard patterns. clsHELP fills ItemCode, ItemDescription and ItemAmount
 * either from the first row of its sqlQuery or from a row picked in the modal frmHelpSearch list.
 * The ItemHelp fixture seeds examinations of two sections, points the help at procedures and
 * registers two test procedures. answer() scripts the modal dialog through the responder by typing
 * and then pressing Return or Escape. Each lookup also sets the static frmHelpSearch::isSelectOk,
 * which the tests check alongside the result.
 */
#include "base/numbers.h"
#include "data_folder.h"
#include "db/procedure_registry.h"
#include "lookup/frmHelpSearch.h"
#include "lookup/item_help.h"
#include "ui/scripted_responder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

struct FindCase {
    const char* name;
    QString typed;
    // Gives the row expected from findItemRow; name only labels the generated test.
    int row; // -1: the grid stays as it was
};

class PickListSearch : public ::testing::TestWithParam<FindCase> {};

TEST_P(PickListSearch, FindsTheFirstRowTheTextBegins) {
    // ALPHA precedes ALBUMIN, so "AL" must stop at row 0 while "alb" shows that case is ignored.
    const QStringList keys{"ALPHA", "ALBUMIN", "BETA 2"};
    EXPECT_EQ(lookup::findItemRow(keys, GetParam().typed), GetParam().row);
}

// "?" stands for any one character, "#" for a digit and "[AB]" for one of a set, so "B?TA", "BETA
// #" and "[AB]E" all reach row 2. Empty text matches row 0, and an unclosed set finds nothing,
// just like "Z".
INSTANTIATE_TEST_SUITE_P(
    Cases, PickListSearch,
    ::testing::Values(FindCase{"TwoLetters", "AL", 0}, FindCase{"ThreeLetters", "alb", 1},
                      FindCase{"Empty", "", 0}, FindCase{"AnyOne", "B?TA", 2},
                      FindCase{"Digit", "BETA #", 2}, FindCase{"List", "[AB]E", 2},
                      FindCase{"NoMatch", "Z", -1}, FindCase{"UnclosedList", "[A", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Examinations of two sections; the callers' queries are procedures of the test's own.
class ItemHelp : public testkit::DatabaseTest {
protected:
    ItemHelp() {
        // The first exam's code is lower case with a trailing space, so picks can show trimming
        // and upper-casing. RateE and RateF differ, so the amounts show which rate prices a row.
        db.execute("INSERT INTO Build_File..tbcoExamination (SectionID, ExamID, Description, "
                   "RateE, RateF) VALUES ('LB', 'abc ', 'albumin', 180, 1234.5), "
                   "('LB', 'CBC', 'COMPLETE BLOOD COUNT', 250, 300), "
                   "('XR', 'CHEST', 'CHEST PA', 400, 450)");
        help.sqlQuery = {"Build_file.dbo.Help_SearchExams", {"1", "LB", "NONE"}};
        // The list's grid gets its rows from sp_ListExams, ordered by section and then code.
        help.SQLQuerySearch = {"TEST..sp_ListExams", {}};
        db::ProcedureRegistry::instance().add(
            "TEST..sp_ListExams", [](db::Connection& c, const QVariantList&) {
                return c.query("SELECT ExamID, Description FROM Build_File..tbcoExamination "
                               "ORDER BY SectionID, ExamID");
            });
        db::ProcedureRegistry::instance().add(
            "TEST..sp_TwoRows", [](db::Connection& c, const QVariantList&) {
                // This code has a leading space and RateF is 1234.5, showing what the exact query
                // keeps and how it prices.
                return c.query("SELECT ' x1' AS code, 'first' AS Description, 1234.5 AS RateF "
                               "UNION ALL SELECT 'x2', 'second', 1");
            });
    }

    // Picks the row whose code reads `code` (after typing `typed`), or cancels when empty.
    void answer(const QString& typed, const QString& code) {
        // The caption is captured before typing, so it shows the text prefilled from the item. The
        // dialog is shown so key clicks reach it, and empty typed text keeps the prefilled search.
        // An empty code presses Escape. Otherwise the current grid row's column 1 must read code
        // before Return is pressed. The dialog's result is returned as the modal run's result.
        responder.onModal([this, typed, code](QDialog& dialog) {
            auto& list = dynamic_cast<lookup::frmHelpSearch&>(dialog);
            caption =
                list.windowTitle() + "|" + list.lblCaption->text() + "|" + list.txtSearch->text();
            list.show();
            if (!typed.isEmpty()) {
                list.txtSearch->clear();
                QTest::keyClicks(list.txtSearch, typed);
            }
            if (code.isEmpty()) {
                QTest::keyClick(list.txtSearch, Qt::Key_Escape);
                return list.result();
            }
            const QTableWidgetItem* current =
                list.gridRecord->item(list.gridRecord->currentRow(), 1);
            EXPECT_EQ(current ? current->text() : QString(), code);
            QTest::keyClick(list.txtSearch, Qt::Key_Return);
            return list.result();
        });
    }

    lookup::clsHELP help{db};
    ui::ScriptedResponder responder;
    QString caption;
};

TEST_F(ItemHelp, TheExactQueryTakesItsFirstRowWithoutAList) {
    // This query returns rows, so its first row is taken and no dialog is shown.
    help.sqlQuery = {"TEST..sp_TwoRows", {}};
    lookup::frmHelpSearch::isSelectOk = true;
    QString item = "X", revenue = "LB";
    EXPECT_TRUE(help.Help_FindItem(item, revenue));
    EXPECT_TRUE(responder.prompts().isEmpty());
    // Unlike a pick from the list, the code keeps its leading space. The amount 1234.5 is
    // formatted to two decimals.
    EXPECT_EQ(help.ItemCode, " x1");
    EXPECT_EQ(help.ItemDescription, "first");
    EXPECT_EQ(help.ItemAmount, "1234.50");
    EXPECT_TRUE(lookup::frmHelpSearch::isSelectOk);
    revenue.clear();
    // With an empty revenue argument, the amount is left empty.
    EXPECT_TRUE(help.Help_FindItem(item, revenue));
    EXPECT_EQ(help.ItemAmount, "");
}

TEST_F(ItemHelp, APickIsTrimmedAndUpperCasedAndPricedAtRateE) {
    help.HelpCaption = "Examinations";
    // Typing "alb" makes the albumin exam, stored as "abc ", the current row.
    answer("alb", "abc ");
    QString item = "al", revenue = "LB";
    EXPECT_TRUE(help.Help_FindItem(item, revenue));
    // The search box is prefilled with the item text upper-cased, "al" becoming "AL".
    EXPECT_EQ(caption, "Help Search|Examinations|AL");
    EXPECT_EQ(help.ItemCode, "ABC");
    EXPECT_EQ(help.ItemDescription, "ALBUMIN");
    EXPECT_EQ(help.ItemAmount, "0.00"); // "ABC" is no exam of the section: no row
    EXPECT_TRUE(lookup::frmHelpSearch::isSelectOk);

    answer("", "CBC");
    item = "COMPLETE";
    EXPECT_TRUE(help.Help_FindItem(item, revenue));
    // CBC is priced from RateE, 250, not RateF, 300.
    EXPECT_EQ(help.ItemAmount, "250.00");
    revenue.clear();
    answer("", "CBC");
    EXPECT_TRUE(help.Help_FindItem(item, revenue));
    EXPECT_EQ(help.ItemAmount, "");
}

TEST_F(ItemHelp, CancelAndTheCloseBoxFindNothing) {
    QString item = "COMPLETE", revenue = "LB";
    // A successful pick first fills the fields, so the failure that follows must clear them.
    answer("", "CBC");
    ASSERT_TRUE(help.Help_FindItem(item, revenue));
    answer("", "");
    EXPECT_FALSE(help.Help_FindItem(item, revenue));
    EXPECT_FALSE(lookup::frmHelpSearch::isSelectOk);
    EXPECT_EQ(help.ItemCode + help.ItemDescription + help.ItemAmount, "");

    answer("", "CBC");
    ASSERT_TRUE(help.Help_FindItem(item, revenue));
    // Closing by the window's close box, rather than Escape, must fail the same way.
    responder.onModal([](QDialog& dialog) {
        dialog.show();
        dialog.close();
        return dialog.result();
    });
    EXPECT_FALSE(help.Help_FindItem(item, revenue));
    EXPECT_FALSE(lookup::frmHelpSearch::isSelectOk);
    EXPECT_EQ(help.ItemCode + help.ItemDescription + help.ItemAmount, "");
}

TEST_F(ItemHelp, AmountsSectionsAndProfessionalFees) {
    EXPECT_EQ(help.GetAmount("LB", "CBC"), "250.00");
    // CHEST belongs to XR, not LB, so the lookup finds no row and gives 0.00.
    EXPECT_EQ(help.GetAmount("LB", "CHEST"), "0.00");
    EXPECT_TRUE(help.SectionExists("XR", "XR"));
    EXPECT_FALSE(help.SectionExists("LB", "XR"));
    // The fifth argument, 300.5, is stored as ProfFeeC.
    EXPECT_TRUE(help.Update_ProfFee("XR", "CHEST", 100, 200, 300.5, 0, 50));
    EXPECT_EQ(db.scalar("SELECT ProfFeeC FROM Build_File..tbcoExamination WHERE ExamID = 'CHEST'")
                  .toDouble(),
              300.5);
    // With the table dropped, the update fails and exactly one message is shown.
    db.execute("DROP TABLE Build_File..tbcoExamination");
    EXPECT_FALSE(help.Update_ProfFee("XR", "CHEST", 1, 2, 3, 4, 5));
    ASSERT_EQ(responder.texts().size(), 1);
    // Said as every failed save is, without a prefix of the engine's.
    EXPECT_TRUE(responder.texts()[0].endsWith("Data is not successfully saved. Please try again."))
        << responder.texts()[0].toStdString();
    EXPECT_FALSE(responder.texts()[0].startsWith("ERROR")) << responder.texts()[0].toStdString();
}

TEST(AmountFormat, HasTwoDecimalsAndNoGrouping) {
    // Always two decimals: 1234567.891 rounds to 1234567.89, large numbers get no group separators
    // and zero reads "0.00".
    EXPECT_EQ(base::formatNumber(1234.5, "######0.00"), "1234.50");
    EXPECT_EQ(base::formatNumber(1234567.891, "######0.00"), "1234567.89");
    EXPECT_EQ(base::formatNumber(0, "######0.00"), "0.00");
}

} // namespace
