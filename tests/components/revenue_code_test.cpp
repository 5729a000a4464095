/*
 * Tests RevenueCode's code validators and its posted-charge lookup, reached through clsBilling. A
 * validator accepts a single exact match of the typed code without a list. Otherwise it opens a
 * pick list when any code matches the text and reads the picked code back, and it shows a refusal
 * message when none matches. ScriptedPickList stands in for the list dialog, recording each list
 * it is shown and answering from a script. ProcedureOverride swaps a registered stored procedure
 * for the length of one test.
 */
#include "builders.h"
#include "components/billing.h"
#include "data_folder.h"
#include "db/procedure_registry.h"
#include "ui/scripted_responder.h"

#include <QDialog>
#include <QRegularExpression>
#include <QTableWidget>
#include <functional>

namespace {

// Answers the pick lists from a script and records what they showed.
class ScriptedPickList : public components::RevenuePickList {
public:
    // Picks the row whose column `column` (0-based) reads `value`; nullopt cancels.
    std::function<std::optional<int>(const db::Recordset&)> answer;
    struct Shown {
        QString caption, criterion;
        int rows;
        components::SearchQuery query;
    };
    QList<Shown> shown;

    std::optional<QString> pickCode(db::Connection& connection, const QString& caption,
                                    const QString& criterion,
                                    const components::SearchQuery& query) override {
        // The code comes from column 1 of the chosen row; the plain dialog test shows column 0
        // holds the name.
        const auto row = pick(caption, criterion, query, query.run(connection, criterion));
        if (!row)
            return std::nullopt;
        return row->at(1);
    }

    std::optional<components::PostedCharge>
    pickPosted(db::Connection& connection, const QString& caption, const QString& criterion,
               const components::SearchQuery& query) override {
        // Posted charges run with the query's arguments untouched, while code lists first bind the
        // criterion into them.
        const auto row = pick(caption, criterion, query, query.runUnchanged(connection));
        if (!row)
            return std::nullopt;
        return components::PostedCharge::fromColumns(*row);
    }

    // Returns the index of the first row whose column 1 equals code. When no row matches it
    // returns nullopt, which cancels.
    static std::function<std::optional<int>(const db::Recordset&)> choose(const QString& code) {
        return [code](db::Recordset rows) -> std::optional<int> {
            for (int i = 0; !rows.eof(); rows.next(), ++i)
                if (rows.field(1).toString() == code)
                    return i;
            return std::nullopt;
        };
    }

private:
    std::optional<QStringList> pick(const QString& caption, const QString& criterion,
                                    const components::SearchQuery& query, db::Recordset rows) {
        // Every list is recorded before it is answered, so a cancelled list still appears in shown
        // with its caption, criterion, row count and query.
        shown.push_back({caption, criterion, rows.recordCount(), query});
        const std::optional<int> index = answer ? answer(rows) : std::nullopt;
        // An index out of range counts as a cancel, the same as having no answer.
        if (!index || *index < 0 || *index >= rows.recordCount())
            return std::nullopt;
        // Rewinds before stepping to the index, so the row read does not depend on where the
        // answer left the cursor.
        rows.moveFirst();
        for (int i = 0; i < *index; ++i)
            rows.next();
        QStringList texts;
        for (int c = 0; c < rows.columns().size(); ++c)
            texts << rows.field(c).toString();
        return texts;
    }
};

// Replaces a procedure for one test.
class ProcedureOverride {
public:
    // Keeps the registered procedure and installs the replacement. The destructor puts the kept
    // one back, so the override lasts exactly as long as the object's scope.
    ProcedureOverride(QString name, db::Procedure procedure) : m_name(std::move(name)) {
        auto& registry = db::ProcedureRegistry::instance();
        m_saved = *registry.find(m_name);
        registry.add(m_name, std::move(procedure));
    }
    ~ProcedureOverride() { db::ProcedureRegistry::instance().add(m_name, m_saved); }

private:
    QString m_name;
    db::Procedure m_saved;
};

class RevenueCodeMember : public testkit::DatabaseTest {
protected:
    // LB carries every column the validators read. LX and LZ share its "L" prefix, so "L" gives
    // three matches. MD is a professional-fee code that tests use as a known starting code.
    RevenueCodeMember() {
        billing.InitConnection(db);
        code().setPickList(&list);
        testkit::addRevenueCode(db, {.revenueId = "LB",
                                     .itemName = "LABORATORY",
                                     .withItems = "Y",
                                     .searchInventory = true,
                                     .locationId = "L1",
                                     .lgrp = "L",
                                     .arCode = "B1",
                                     .roomId = "R1"});
        testkit::addRevenueCode(db, {.revenueId = "LX", .itemName = "LAB EXTRA"});
        testkit::addRevenueCode(db, {.revenueId = "LZ", .itemName = "LAB ZETA"});
        testkit::addRevenueCode(
            db, {.revenueId = "MD", .itemName = "DOCTOR'S FEE", .drCr = "P", .lgrp = "F"});
    }

    components::RevenueCode& code() { return billing.clsRevenueCode; }

    components::clsBilling billing;
    ScriptedPickList list;
    ui::ScriptedResponder responder;
};

// The one message a refused code produces; tests look for it among the responder's texts.
const QString kRefused = QStringLiteral("You are not allowed to enter this code.");

// Typed text is trimmed and matched without regard to case, so "lb " finds LB. The billing
// validator does not write ARAdjustCode, so the value set beforehand survives.
TEST_F(RevenueCodeMember, ExactlyOneRowIsAcceptedWithoutAList) {
    code().ARAdjustCode = "KEEP";
    EXPECT_TRUE(code().ValidateBillingRevenue("lb "));
    EXPECT_TRUE(list.shown.isEmpty());
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(code().RevenueID, "LB");
    EXPECT_EQ(code().Revenue, "LABORATORY");
    EXPECT_EQ(code().WithItems, "Y");
    EXPECT_TRUE(code().SearchInventory);
    EXPECT_EQ(code().LocationID, "L1");
    EXPECT_EQ(code().DrCr, "D");
    EXPECT_EQ(code().LGRP, "L");
    EXPECT_EQ(code().ARCode, "B1");
    EXPECT_EQ(code().RoomID, "R1");
    EXPECT_EQ(code().ARAdjustCode, "KEEP");
}

struct FlowCase {
    const char* name;
    QString typed;
    QString pick; // list answer: the code to pick, "" cancels
    bool result;
    int lists;         // pick lists shown
    bool refused;      // the refusal message shown
    QString revenueId; // afterwards
};

class RevenueCodeFlow : public RevenueCodeMember, public ::testing::WithParamInterface<FlowCase> {};

// Accepting MD first gives a known prior code, so a failed validation can be seen to leave
// RevenueID unchanged.
TEST_P(RevenueCodeFlow, FollowsTheSteps) {
    const FlowCase& c = GetParam();
    ASSERT_TRUE(code().ValidateBillingRevenue("MD"));
    if (!c.pick.isEmpty())
        list.answer = ScriptedPickList::choose(c.pick);
    const QString typed = c.typed;
    EXPECT_EQ(code().ValidateBillingRevenue(typed), c.result);
    // typed is checked afterwards to show that the argument comes back unchanged.
    EXPECT_EQ(typed, c.typed);
    EXPECT_EQ(list.shown.size(), c.lists);
    if (c.lists > 0) {
        EXPECT_EQ(list.shown[0].caption, "Revenue Codes");
        EXPECT_EQ(list.shown[0].criterion, c.typed);
    }
    EXPECT_EQ(responder.texts().contains(kRefused), c.refused);
    EXPECT_EQ(code().RevenueID, c.revenueId);
    // Revenue follows RevenueID: MD's name when nothing new was accepted, otherwise LABORATORY,
    // since LB is the only code these cases can end on.
    EXPECT_EQ(code().Revenue, c.revenueId == "MD" ? "DOCTOR'S FEE" : "LABORATORY");
}

// "L" partly matches LB, LX and LZ, so a list opens. "Q" and "L'" match nothing and are refused
// with no list. An empty code lists every code.
INSTANTIATE_TEST_SUITE_P(
    Cases, RevenueCodeFlow,
    ::testing::Values(FlowCase{"OneRow", "MD", "", true, 0, false, "MD"},
                      FlowCase{"ThreeMatchesPicked", "L", "LB", true, 1, false, "LB"},
                      FlowCase{"ThreeMatchesCancelled", "L", "", false, 1, false, "MD"},
                      FlowCase{"NoMatch", "Q", "", false, 0, true, "MD"},
                      FlowCase{"EmptyCodeListsEveryCode", "", "LB", true, 1, false, "LB"},
                      FlowCase{"ApostropheIsJustText", "L'", "", false, 0, true, "MD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding a row whose code is "lb " makes two exact matches for "lb". More than one is not accepted
// directly, so the list opens holding just those two.
TEST_F(RevenueCodeMember, TwoExactRowsFallThroughToTheList) {
    testkit::addRevenueCode(db, {.revenueId = "lb ", .itemName = "LAB LOWER"});
    list.answer = ScriptedPickList::choose("LB");
    EXPECT_TRUE(code().ValidateBillingRevenue("lb"));
    ASSERT_EQ(list.shown.size(), 1);
    EXPECT_EQ(list.shown[0].rows, 2);
}

TEST_F(RevenueCodeMember, NullCountIsRefused) {
    // The call whose first argument is "2" gets a NULL count, and every other call gets no rows. A
    // NULL count ends in a refusal without any list.
    ProcedureOverride nullCount(
        "BILLING..sp_BILLING_SearchRevenue", [](db::Connection& c, const QVariantList& args) {
            return args[0].toString() == "2" ? c.query("SELECT NULL AS RecCount")
                                             : c.query("SELECT 1 WHERE 1 = 0");
        });
    EXPECT_FALSE(code().ValidateBillingRevenue("LB"));
    EXPECT_TRUE(list.shown.isEmpty());
    EXPECT_EQ(responder.texts(), QStringList{kRefused});
}

// A row with only its code and billingactive set: NULL text columns read as empty strings, and the
// NULL inventory flag reads as false.
TEST_F(RevenueCodeMember, NullColumnsReadAsEmptyAndNo) {
    db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, billingactive) "
               "VALUES ('NN', 'Y')");
    ASSERT_TRUE(code().ValidateBillingRevenue("LB"));
    EXPECT_TRUE(code().ValidateBillingRevenue("NN"));
    EXPECT_EQ(code().RevenueID, "NN");
    EXPECT_EQ(code().Revenue, "");
    EXPECT_EQ(code().LocationID, "");
    EXPECT_EQ(code().ARCode, "");
    EXPECT_FALSE(code().SearchInventory);
}

TEST_F(RevenueCodeMember, ACodeGoneAfterThePickIsNoChoice) {
    ASSERT_TRUE(code().ValidateBillingRevenue("MD"));
    // The answer deletes LB and then chooses it, so the pick succeeds but the code is gone when
    // read back. Validation fails with no refusal message, and MD stays.
    list.answer = [this](const db::Recordset& rows) -> std::optional<int> {
        db.execute("DELETE FROM Build_File..tbCoRevenueCode WHERE RevenueID = 'LB'");
        return ScriptedPickList::choose("LB")(rows);
    };
    EXPECT_FALSE(code().ValidateBillingRevenue("L"));
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(code().RevenueID, "MD");
}

// With no pick list set, RevenueCode opens its own dialog, whose grid shows the name and then the
// code on each row. The current row of the accepted dialog, here row 1, is the one taken.
TEST_F(RevenueCodeMember, ThePlainListDialogShowsTheCodesAndTakesTheCurrentRow) {
    code().setPickList(nullptr);
    QStringList shown;
    responder.onModal([&shown](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>();
        for (int r = 0; r < grid->rowCount(); ++r)
            shown << grid->item(r, 0)->text() + "|" + grid->item(r, 1)->text();
        grid->setCurrentCell(1, 0);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(code().ValidateBillingRevenue("L"));
    EXPECT_EQ(shown, QStringList({"LABORATORY|LB", "LAB EXTRA|LX", "LAB ZETA|LZ"}));
    EXPECT_EQ(code().RevenueID, "LX");
    EXPECT_FALSE(code().ValidateBillingRevenue("L")); // an unanswered dialog is a cancel
    EXPECT_EQ(code().RevenueID, "LX");
}

struct PostedCase {
    QString quantity;
    qint32 expected;
};

class PostedChargePick : public RevenueCodeMember,
                         public ::testing::WithParamInterface<PostedCase> {};

// Quantity text is rounded half to even: 2.5 gives 2, 3.5 gives 4, and text that is not a number
// gives 0.
TEST_P(PostedChargePick, ReadsTheQuantityHalfToEven) {
    const PostedCase& c = GetParam();
    ProcedureOverride posted(
        "BILLING..sp_PARS_LoadPostedCharges", [c](db::Connection& conn, const QVariantList&) {
            return conn.query("SELECT '2026-12-01' AS TransDate, 'CBC' AS ItemID, "
                              "'COMPLETE BLOOD COUNT' AS ItemName, ? AS Quantity, "
                              "'1250.5' AS Amount, 'CS1' AS RefNum, '201' AS RoomID, "
                              "'D001' AS RequestDocID, 'C0002' AS AccountNum",
                              {c.quantity});
        });
    // The overridden procedure returns one row, and the answer always picks it.
    list.answer = [](const db::Recordset&) { return std::optional<int>(0); };
    ASSERT_TRUE(code().ValidatePostedTransactions("I", "LB", "100001"));
    EXPECT_EQ(code().Quantity, c.expected);
    EXPECT_EQ(code().Amount.toFixed4(), "1250.5000");
    EXPECT_EQ(code().ItemID, "CBC");
    EXPECT_EQ(code().ItemName, "COMPLETE BLOOD COUNT");
    EXPECT_EQ(code().Refnum, "CS1");
    EXPECT_EQ(code().RoomID, "201");
    EXPECT_EQ(code().RequestDocID, "D001");
    EXPECT_EQ(code().AccountNum, "C0002");
}

INSTANTIATE_TEST_SUITE_P(Cases, PostedChargePick,
                         ::testing::Values(PostedCase{"3", 3}, PostedCase{"2.5", 2},
                                           PostedCase{"3.5", 4}, PostedCase{"x", 0}));

// Only the account's charges under the criterion LB are listed, so the XR charge is left out and
// two rows show. A cancel keeps Refnum; picking row 1 afterwards takes CS2 and its amount.
TEST_F(RevenueCodeMember, PostedChargesOfTheAccountAreListedAndACancelChangesNothing) {
    testkit::addPatient(db);
    testkit::addAdmission(db);
    testkit::addCharge(db, {.refNum = "CS1"});
    testkit::addCharge(db, {.refNum = "CS2"});
    testkit::addCharge(db, {.revenueId = "XR", .itemId = "CHEST"});
    code().Refnum = "OLD";
    EXPECT_FALSE(code().ValidatePostedTransactions("I", "LB", "100001"));
    ASSERT_EQ(list.shown.size(), 1);
    EXPECT_EQ(list.shown[0].caption, "Posted Charges");
    EXPECT_EQ(list.shown[0].criterion, "LB");
    EXPECT_EQ(list.shown[0].rows, 2);
    EXPECT_EQ(code().Refnum, "OLD");
    list.answer = [](const db::Recordset&) { return std::optional<int>(1); };
    EXPECT_TRUE(code().ValidatePostedTransactions("I", "LB", "100001"));
    EXPECT_EQ(code().Refnum, "CS2");
    EXPECT_EQ(code().Amount, base::Money::fromString("500"));
}

// In the built-in dialog every cell must fit its column width, and no cell may show a date in the
// stored year-month-day form.
TEST_F(RevenueCodeMember, ThePlainPostedChargesListShowsWholeValuesAndDatesAsTheSystemDoes) {
    testkit::addPatient(db);
    testkit::addAdmission(db);
    testkit::addCharge(db, {.refNum = "CS0000000001"});
    testkit::addCharge(db, {.refNum = "CS0000000002"});
    code().setPickList(nullptr);
    QStringList cut;
    QStringList texts;
    responder.onModal([&](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>();
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QString text = grid->item(r, c)->text();
                texts << text;
                if (grid->columnWidth(c) < grid->fontMetrics().horizontalAdvance(text))
                    cut << text;
            }
        grid->setCurrentCell(1, 0);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(code().ValidatePostedTransactions("I", "LB", "100001"));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
    static const QRegularExpression stored(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
    for (const QString& text : texts)
        EXPECT_FALSE(stored.match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(code().Refnum, "CS0000000002");
    EXPECT_EQ(code().Amount, base::Money::fromString("500"));
}

using Validator = bool (components::RevenueCode::*)(const QString&);

struct ValidatorCase {
    const char* name;
    Validator validate;
    QString procedure;
    QString typed;
    QString pick; // the code picked from the list, "" cancels
    bool result;
    int listRows;      // rows of the list shown, -1 when no list
    bool refused;      // the refusal message shown
    QString revenueId; // afterwards
};

// A code closed to billing beside the fixture's open ones, with receivable codes on every code.
class ValidatorSteps : public RevenueCodeMember,
                       public ::testing::WithParamInterface<ValidatorCase> {
protected:
    // Runs after the fixture constructor has added LB, LX, LZ and MD. LQ has billingActive "N",
    // and every code's ARAdjustCode becomes "J" followed by its RevenueID.
    void SetUp() override {
        testkit::addRevenueCode(
            db,
            {.revenueId = "LQ", .itemName = "LAB QUALITY", .arCode = "Q1", .billingActive = "N"});
        db.execute("UPDATE Build_File..tbCoRevenueCode SET ARAdjustCode = 'J' || RevenueID");
    }
};

const auto kBilling = &components::RevenueCode::ValidateBillingRevenue;
const auto kPARS = &components::RevenueCode::ValidatePARSRevenue;
const auto kAll = &components::RevenueCode::ValidateRevenue;
const QString kBillingProc = "BILLING..sp_BILLING_SearchRevenue";
const QString kPARSProc = "BILLING..sp_PARS_SearchRevenue";
const QString kAllProc = "BILLING..sp_PARS_SearchAllRevenues";

// The list query must name the validator's own procedure, with the arguments "0" and "##", where
// "##" is the mark the criterion fills.
TEST_P(ValidatorSteps, ExactCountThenList) {
    const ValidatorCase& c = GetParam();
    ASSERT_TRUE((code().*c.validate)("MD"));
    if (!c.pick.isEmpty())
        list.answer = ScriptedPickList::choose(c.pick);
    const QString typed = c.typed;
    EXPECT_EQ((code().*c.validate)(typed), c.result);
    EXPECT_EQ(typed, c.typed);
    ASSERT_EQ(list.shown.size(), c.listRows < 0 ? 0 : 1);
    if (c.listRows >= 0) {
        const auto& shown = list.shown[0];
        EXPECT_EQ(shown.caption, "Revenue Codes");
        EXPECT_EQ(shown.criterion, c.typed);
        EXPECT_EQ(shown.rows, c.listRows);
        EXPECT_EQ(shown.query.procedure, c.procedure);
        EXPECT_EQ(shown.query.arguments, QVariantList({"0", "##"}));
    }
    EXPECT_EQ(responder.texts().contains(kRefused), c.refused);
    EXPECT_EQ(code().RevenueID, c.revenueId);
}

// Billing and PARS refuse the closed LQ outright. ValidateRevenue accepts it and lists it too: 4
// rows for "L" instead of 3, and all 5 codes for an empty code. "LAB" lists three rows although no
// code starts with it, so names are searched as well. "%" is a literal that matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidatorSteps,
    ::testing::Values(
        ValidatorCase{"BillingExact", kBilling, kBillingProc, "lb", "", true, -1, false, "LB"},
        ValidatorCase{"BillingPick", kBilling, kBillingProc, "L", "LZ", true, 3, false, "LZ"},
        ValidatorCase{"BillingClosedCode", kBilling, kBillingProc, "LQ", "", false, -1, true, "MD"},
        ValidatorCase{"PARSExact", kPARS, kPARSProc, "LX", "", true, -1, false, "LX"},
        ValidatorCase{"PARSPick", kPARS, kPARSProc, "LAB", "LX", true, 3, false, "LX"},
        ValidatorCase{"PARSCancel", kPARS, kPARSProc, "L", "", false, 3, false, "MD"},
        ValidatorCase{"PARSClosedCode", kPARS, kPARSProc, "LQ", "", false, -1, true, "MD"},
        ValidatorCase{"AllClosedCodeExact", kAll, kAllProc, "lq ", "", true, -1, false, "LQ"},
        ValidatorCase{"AllPickListsClosedCodes", kAll, kAllProc, "L", "LQ", true, 4, false, "LQ"},
        ValidatorCase{"AllEmptyCodeListsEveryCode", kAll, kAllProc, "", "MD", true, 5, false, "MD"},
        ValidatorCase{"AllNoMatch", kAll, kAllProc, "ZZ", "", false, -1, true, "MD"},
        ValidatorCase{"AllPercentIsLiteral", kAll, kAllProc, "%", "", false, -1, true, "MD"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ColumnCase {
    const char* name;
    Validator validate;
    QString arCode, arAdjustCode, roomId;
};

class ValidatorColumns : public RevenueCodeMember,
                         public ::testing::WithParamInterface<ColumnCase> {};

// The validators differ in which receivable columns they write. PARS and All take ARCode and
// ARAdjustCode and leave RoomID alone. Billing takes ARCode and RoomID and leaves ARAdjustCode
// alone. The preset KEEP values show which column was skipped.
TEST_P(ValidatorColumns, ReadTheirReceivableColumns) {
    const ColumnCase& c = GetParam();
    db.execute("UPDATE Build_File..tbCoRevenueCode SET ARCode = 'A1', ARAdjustCode = 'J1' "
               "WHERE RevenueID = 'LB'");
    code().ARAdjustCode = "KEEP";
    code().RoomID = "KEEP";
    ASSERT_TRUE((code().*c.validate)("LB"));
    EXPECT_EQ(code().ARCode, c.arCode);
    EXPECT_EQ(code().ARAdjustCode, c.arAdjustCode);
    EXPECT_EQ(code().RoomID, c.roomId);
    EXPECT_EQ(code().Revenue, "LABORATORY");
    EXPECT_EQ(code().LocationID, "L1");
    EXPECT_TRUE(code().SearchInventory);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidatorColumns,
                         ::testing::Values(ColumnCase{"PARS", kPARS, "A1", "J1", "KEEP"},
                                           ColumnCase{"All", kAll, "A1", "J1", "KEEP"},
                                           ColumnCase{"Billing", kBilling, "A1", "KEEP", "R1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A criterion with an apostrophe lists both O'NEIL names, so it reaches the query as bound text.
TEST_F(RevenueCodeMember, TheCriterionIsBoundEvenWithAnApostrophe) {
    testkit::addRevenueCode(db, {.revenueId = "O'", .itemName = "O'NEIL WARD"});
    testkit::addRevenueCode(db, {.revenueId = "OX", .itemName = "O'NEIL EXTRA"});
    list.answer = ScriptedPickList::choose("OX");
    EXPECT_TRUE(code().ValidateRevenue("O'NEIL"));
    ASSERT_EQ(list.shown.size(), 1);
    EXPECT_EQ(list.shown[0].rows, 2);
    EXPECT_EQ(code().RevenueID, "OX");
    EXPECT_EQ(code().Revenue, "O'NEIL EXTRA");
}

// Posted charges are fetched with the given arguments untouched, "##" included, because that query
// runs unchanged.
TEST_F(RevenueCodeMember, PostedChargesQueryIsRunAsGiven) {
    list.answer = [](const db::Recordset&) { return std::nullopt; };
    EXPECT_FALSE(code().ValidatePostedTransactions("O", "##", "OPD0001"));
    ASSERT_EQ(list.shown.size(), 1);
    EXPECT_EQ(list.shown[0].query.procedure, "BILLING..sp_PARS_LoadPostedCharges");
    EXPECT_EQ(list.shown[0].query.arguments, QVariantList({"O", "##", "OPD0001"}));
}

// boundArguments replaces every "##" in each string argument with the criterion, more than once
// per string when it occurs more than once. It leaves a single "#" and non-string values alone.
// With an empty criterion it simply removes the marks, so "## " becomes " ".
TEST(SearchQuery, EveryMarkTakesTheCriterionBound) {
    const components::SearchQuery twice{"p", {"##", "0", "x##y##", 5}};
    EXPECT_EQ(twice.boundArguments("O'NEIL"), QVariantList({"O'NEIL", "0", "xO'NEILyO'NEIL", 5}));
    const components::SearchQuery lower{"p", {"0", "#", "## "}};
    EXPECT_EQ(lower.boundArguments("AB"), QVariantList({"0", "#", "AB "}));
    EXPECT_EQ(lower.boundArguments(""), QVariantList({"0", "#", " "}));
}

} // namespace
