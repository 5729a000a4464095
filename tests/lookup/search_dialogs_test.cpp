/*
 * Tests the three search dialogs against a list procedure registered for the test, and the
 * revenue-code member that opens them as modal pick lists. The procedure records every call's
 * arguments in a static shared with the tests. It returns the seeded rows whose first column
 * starts with its trimmed last argument, or every row when that argument is "##". prepare() sets
 * the connection, caption, query and criterion, and Form_Load then runs the query and fills the
 * grid. The tests drive the grid, box and buttons and read the dialog's result members. The last
 * fixture uses real revenue codes and charges, with the scripted responder acting inside each
 * modal dialog.
 */
#include "builders.h"
#include "components/billing.h"
#include "data_folder.h"
#include "db/procedure_registry.h"
#include "lookup/frmARSearcher.h"
#include "lookup/frmChargeSearcher.h"
#include "lookup/frmSearch.h"
#include "lookup/revenue_pick_lists.h"
#include "ui/scripted_responder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// A list procedure that records the arguments of every call and lists `rows` whose first
// column begins with its last argument (trimmed of nothing).
struct Recorded {
    QList<QVariantList> calls;
    QVector<QVector<QVariant>> rows;
};

// A function-local static lets the registered lambda, which captures nothing, share its log and
// rows with the tests.
Recorded& recorded() {
    static Recorded r;
    return r;
}

const QString kList = QStringLiteral("TEST..sp_ListForDialogs");

class SearchDialogs : public testkit::DatabaseTest {
protected:
    SearchDialogs() {
        // Each fixture registers the procedure again under the same name, replacing the previous
        // one.
        db::ProcedureRegistry::instance().add(kList, [](db::Connection&, const QVariantList& args) {
            recorded().calls << args;
            db::Recordset rows({"Name", "Code", "Extra"}, {});
            // With no arguments the prefix is empty, and every row starts with an empty string, so
            // all rows are listed.
            const QString prefix = args.isEmpty() ? QString() : args.last().toString();
            for (const auto& row : recorded().rows)
                if (row[0].toString().startsWith(prefix.trimmed()) || prefix == "##")
                    rows.addRow(row);
            return rows;
        });
        // The log is reset before the rows are seeded, so calls from an earlier test never count.
        recorded() = {};
        recorded().rows = {{"ALPHA", "A1", "X1"}, {"ALBUMIN", "A2", "X2"}, {"BETA", "B1", "X3"}};
    }

    template <typename Dialog>
    void prepare(Dialog& dialog, const QString& caption, const QVariantList& arguments,
                 const QString& criterion) {
        dialog.setConnection(&db);
        dialog.SearchCaption = caption;
        dialog.Query = {kList, arguments};
        dialog.Criteria = criterion;
    }

    ui::ScriptedResponder responder;
};

// Every "##" in frmSearch's arguments becomes the criterion: {"0","##"} with "AB" goes out as
// {"0","AB"}, and {"##","##"} as {"AB","AB"}. An apostrophe passes unchanged. The charge
// searcher's arguments go out exactly as given, "##" included.
TEST_F(SearchDialogs, EveryMarkTakesTheCriterionAsABoundValue) {
    lookup::frmSearch search;
    prepare(search, "Revenue Codes", {"0", "##"}, "AB");
    search.Form_Load();
    prepare(search, "Revenue Codes", {"##", "##"}, "AB");
    search.Form_Load();
    prepare(search, "Revenue Codes", {"0", "##"}, "O'NEIL");
    search.Form_Load();
    lookup::frmChargeSearcher charges;
    prepare(charges, "Posted Charges", {"I", "##", "100001"}, "LB");
    charges.Form_Load();
    EXPECT_EQ(
        recorded().calls,
        QList<QVariantList>({{"0", "AB"}, {"AB", "AB"}, {"0", "O'NEIL"}, {"I", "##", "100001"}}));
}

struct CaptionCase {
    const char* name;
    QString caption;
    QString barangay, collectorId, collectorName, functionType;
};

class ResultsByCaption : public SearchDialogs, public ::testing::WithParamInterface<CaptionCase> {};

// Row 1 is ALBUMIN, so ResultCode is its second column, A2. A caption naming barangays fills
// Barangay and CollectorID from the first and third columns, and one naming collectors fills
// CollectorName and FunctionType, in either letter case. Any other caption leaves all four at OLD.
TEST_P(ResultsByCaption, FillOnlyTheirMembers) {
    const CaptionCase& c = GetParam();
    lookup::frmSearch search;
    search.Barangay = search.CollectorID = search.CollectorName = search.FunctionType = "OLD";
    prepare(search, c.caption, {"##"}, "");
    search.Form_Load();
    search.grdDispWindow->setCurrentCell(1, 1);
    search.cmdSelect->click();
    EXPECT_TRUE(search.Valid);
    EXPECT_EQ(search.ResultCode, "A2");
    EXPECT_EQ(search.Barangay, c.barangay);
    EXPECT_EQ(search.CollectorID, c.collectorId);
    EXPECT_EQ(search.CollectorName, c.collectorName);
    EXPECT_EQ(search.FunctionType, c.functionType);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsByCaption,
    ::testing::Values(CaptionCase{"Barangays", "list of barangays", "ALBUMIN", "X2", "OLD", "OLD"},
                      CaptionCase{"Collectors", "LIST OF COLLECTORS", "OLD", "OLD", "ALBUMIN",
                                  "X2"},
                      CaptionCase{"Other", "Revenue Codes", "OLD", "OLD", "OLD", "OLD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 2 gives ResultCode, Description and code from columns 1, 0 and 2. The other three members
// are emptied even though they held OLD.
TEST_F(SearchDialogs, TheARSearcherHandsBackThreeColumnsAndNeverTheOthers) {
    lookup::frmARSearcher search;
    search.CollectorID = search.Barangay = search.ApprovedByID = "OLD";
    prepare(search, "Co-makers", {"##"}, "");
    search.Form_Load();
    search.grdDispWindow->setCurrentCell(2, 1);
    search.cmdSelect->click();
    EXPECT_TRUE(search.Valid);
    EXPECT_EQ(search.ResultCode, "B1");
    EXPECT_EQ(search.Description, "BETA");
    EXPECT_EQ(search.code, "X3");
    EXPECT_EQ(search.CollectorID, "");
    EXPECT_EQ(search.Barangay, "");
    EXPECT_EQ(search.ApprovedByID, "");
}

// frmSearch queries again on each key with the text upper-cased but untrimmed and stores it in
// Criteria. frmARSearcher sends it trimmed and leaves Criteria as it was.
TEST_F(SearchDialogs, TypedTextReloadsAsTypedOrTrimmedAndARowChangeReloadsNothing) {
    lookup::frmSearch search;
    prepare(search, "Revenue Codes", {"0", "##"}, "");
    search.show();
    search.Form_Load();
    search.txtSearchStr->clear();
    QTest::keyClicks(search.txtSearchStr, "  ab ");
    EXPECT_EQ(recorded().calls.last(), QVariantList({"0", "  AB "}));
    EXPECT_EQ(search.Criteria, "  AB ");
    EXPECT_EQ(search.txtSearchStr->text(), "  AB ");

    lookup::frmARSearcher ar;
    prepare(ar, "Co-makers", {"0", "##"}, "KEEP");
    ar.show();
    ar.Form_Load();
    ar.txtSearchStr->clear();
    QTest::keyClicks(ar.txtSearchStr, "  al ");
    EXPECT_EQ(recorded().calls.last(), QVariantList({"0", "AL"}));
    EXPECT_EQ(ar.Criteria, "KEEP");
    ASSERT_EQ(ar.grdDispWindow->rowCount(), 2);

    // The count is taken after typing so the row changes below can be shown to add no call.
    const qsizetype calls = recorded().calls.size();
    ar.grdDispWindow->setCurrentCell(1, 1);
    // A row change in the AR searcher copies that row's first column into the box without
    // querying.
    EXPECT_EQ(ar.txtSearchStr->text(), "ALBUMIN");
    search.grdDispWindow->setCurrentCell(0, 1);
    EXPECT_EQ(recorded().calls.size(), calls);
}

// Criterion "B" lists only BETA; opening makes row 0, column 1 current and shows its name in the
// box.
TEST_F(SearchDialogs, TheFirstRowIsCurrentAndShownInTheBoxOnOpening) {
    lookup::frmSearch search;
    prepare(search, "Revenue Codes", {"##"}, "B");
    search.Form_Load();
    EXPECT_EQ(search.txtSearchStr->text(), "BETA");
    EXPECT_EQ(search.grdDispWindow->currentRow(), 0);
    EXPECT_EQ(search.grdDispWindow->currentColumn(), 1);
    EXPECT_EQ(search.windowTitle(), "Revenue Codes");
}

// Criterion "Z" lists nothing, so Select is disabled and Enter leaves Valid false with the window
// still open.
TEST_F(SearchDialogs, SelectNeedsARowAndEnterInTheBoxChoosesTheTopRow) {
    lookup::frmSearch search;
    prepare(search, "Revenue Codes", {"##"}, "Z");
    search.show();
    search.Form_Load();
    EXPECT_FALSE(search.cmdSelect->isEnabled());
    QTest::keyClick(search.txtSearchStr, Qt::Key_Return);
    EXPECT_FALSE(search.Valid);
    EXPECT_TRUE(search.isVisible());

    prepare(search, "Revenue Codes", {"##"}, "B");
    search.Form_Load();
    EXPECT_TRUE(search.cmdSelect->isEnabled());
    QTest::keyClick(search.txtSearchStr, Qt::Key_Return);
    EXPECT_TRUE(search.Valid);
    EXPECT_EQ(search.ResultCode, "B1");

    // The next showing ends with Esc: no choice, whatever the last one chose.
    search.show();
    search.Form_Load();
    // Esc clears Valid even though the previous showing set it, and hides the dialog.
    QTest::keyClick(search.grdDispWindow, Qt::Key_Escape);
    EXPECT_FALSE(search.Valid);
    EXPECT_FALSE(search.isVisible());
}

// A procedure that does not exist leaves zero rows, a disabled Select and exactly one prompt.
TEST_F(SearchDialogs, AFailingQueryLeavesAnEmptyListAndTheWindowOpen) {
    lookup::frmSearch search;
    search.setConnection(&db);
    search.SearchCaption = "Revenue Codes";
    search.Query = {"TEST..sp_NoSuchProcedure", {"##"}};
    search.Form_Load();
    EXPECT_EQ(search.dataRows(), 0);
    EXPECT_FALSE(search.cmdSelect->isEnabled());
    EXPECT_EQ(responder.prompts().size(), 1);
}

// With DisableSearch set, Form_Load never calls the procedure and disables both the box and
// Select.
TEST_F(SearchDialogs, DisableSearchListsNothing) {
    lookup::frmSearch search;
    prepare(search, "Revenue Codes", {"##"}, "");
    search.DisableSearch = true;
    search.Form_Load();
    EXPECT_TRUE(recorded().calls.isEmpty());
    EXPECT_FALSE(search.txtSearchStr->isEnabled());
    EXPECT_FALSE(search.cmdSelect->isEnabled());
}

// The real posted-charges procedure returns 10 columns, of which 7 and 8 are hidden. Select with
// no row chosen takes the row made current on opening.
TEST_F(SearchDialogs, TheChargeSearcherReadsTheLineAndHidesTwoColumns) {
    ui::ScriptedResponder answers;
    testkit::addPatient(db);
    testkit::addAdmission(db);
    testkit::addCharge(db, {.refNum = "CS1", .quantity = 2.5});
    lookup::frmChargeSearcher charges;
    prepare(charges, "Posted Charges", {"I", "LB", "100001"}, "LB");
    charges.Query.procedure = "BILLING..sp_PARS_LoadPostedCharges";
    charges.Form_Load();
    EXPECT_EQ(charges.grdDispWindow->columnCount(), 10);
    EXPECT_TRUE(charges.grdDispWindow->isColumnHidden(7));
    EXPECT_TRUE(charges.grdDispWindow->isColumnHidden(8));
    EXPECT_FALSE(charges.grdDispWindow->isColumnHidden(1));
    charges.cmdSelect->click();
    EXPECT_TRUE(charges.Valid);
    EXPECT_EQ(charges.ItemID, "CBC");
    EXPECT_EQ(charges.Refnum, "CS1");
    EXPECT_EQ(charges.Quantity, 2);
    EXPECT_EQ(charges.Amount, base::Money::fromString("500"));
}

// The revenue-code member with the program's own pick lists.
class RevenueCodeLists : public testkit::DatabaseTest {
protected:
    // Four codes are seeded; the last is marked inactive for billing.
    RevenueCodeLists() {
        billing.InitConnection(db);
        billing.clsRevenueCode.setPickList(&lists);
        testkit::addRevenueCode(db, {.revenueId = "LB", .itemName = "LABORATORY"});
        testkit::addRevenueCode(db, {.revenueId = "LX", .itemName = "LAB EXTRA"});
        testkit::addRevenueCode(db, {.revenueId = "XR", .itemName = "X-RAY"});
        testkit::addRevenueCode(db,
                                {.revenueId = "OD", .itemName = "OLD CODE", .billingActive = "N"});
    }
    components::clsBilling billing;
    lookup::RevenuePickLists lists;
    ui::ScriptedResponder responder;
};

// An empty code opens the full list, four rows including the inactive code. selectAll lets the
// typing replace the box text, and "lab e" narrows the list to LAB EXTRA alone, which Enter picks.
TEST_F(RevenueCodeLists, AnEmptyCodeListsEveryCodeAndTheListNarrowsAsTheClerkTypes) {
    QStringList shown;
    responder.onModal([&shown](QDialog& dialog) {
        auto& search = dynamic_cast<lookup::frmSearch&>(dialog);
        shown << search.windowTitle() << QString::number(search.dataRows());
        search.show();
        search.txtSearchStr->selectAll();
        QTest::keyClicks(search.txtSearchStr, "lab e");
        shown << QString::number(search.dataRows());
        QTest::keyClick(search.txtSearchStr, Qt::Key_Return);
        return search.result();
    });
    EXPECT_TRUE(billing.clsRevenueCode.ValidateRevenue(""));
    EXPECT_EQ(shown, QStringList({"Revenue Codes", "4", "1"}));
    EXPECT_EQ(billing.clsRevenueCode.RevenueID, "LX");
}

// The first validation sets RevenueID to XR so the test can show that a list closed by its close
// box leaves it unchanged.
TEST_F(RevenueCodeLists, ListsClosedByTheirCloseBoxHandBackNothing) {
    ASSERT_TRUE(billing.clsRevenueCode.ValidateRevenue("XR"));
    const auto closeBox = [](QDialog& dialog) {
        auto& search = dynamic_cast<lookup::SearchDialog&>(dialog);
        search.show();
        search.grdDispWindow->setCurrentCell(0, 1);
        search.close();
        return search.result();
    };
    responder.onModal(closeBox);
    EXPECT_FALSE(billing.clsRevenueCode.ValidatePARSRevenue("L"));
    EXPECT_EQ(billing.clsRevenueCode.RevenueID, "XR");
    // The PARS revenue list is the shared frmSearch instance, and it ends not valid.
    EXPECT_FALSE(lookup::frmSearch::shared().Valid);

    testkit::addPatient(db);
    testkit::addAdmission(db);
    testkit::addCharge(db, {.revenueId = "XR", .itemId = "CHEST", .refNum = "CS9"});
    responder.onModal(closeBox);
    // Closing the posted-charges list leaves Refnum empty.
    EXPECT_FALSE(billing.clsRevenueCode.ValidatePostedTransactions("I", "XR", "100001"));
    EXPECT_EQ(billing.clsRevenueCode.Refnum, "");
}

// Picking the posted line copies its item and reference number into the revenue-code member.
TEST_F(RevenueCodeLists, APostedLineIsPickedInPostedCharges) {
    testkit::addPatient(db);
    testkit::addAdmission(db);
    testkit::addCharge(db, {.revenueId = "XR", .itemId = "CHEST", .refNum = "CS9"});
    QString caption;
    responder.onModal([&caption](QDialog& dialog) {
        auto& charges = dynamic_cast<lookup::frmChargeSearcher&>(dialog);
        caption = charges.windowTitle();
        charges.cmdSelect->click();
        return charges.result();
    });
    EXPECT_TRUE(billing.clsRevenueCode.ValidatePostedTransactions("I", "XR", "100001"));
    EXPECT_EQ(caption, "Posted Charges");
    EXPECT_EQ(billing.clsRevenueCode.ItemID, "CHEST");
    EXPECT_EQ(billing.clsRevenueCode.Refnum, "CS9");
}

} // namespace
