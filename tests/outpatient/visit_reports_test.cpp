/*
 * Checks the statement helpers and the out-patient report menus. The first two tests call the soa
 * rules and the outpatient value builders directly, pinning name formatting, the credit-limit
 * text, the confinement date and the positions the report templates read. VisitMenuEntries opens
 * visit OP1 with one charge and the report service configured. It then triggers named QActions and
 * reads the responder, with modal prompts as viewer titles and messages as texts.
 */
#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "db/connection.h"
#include "open_visit.h"
#include "outpatient/visit_menus.h"
#include "outpatient/visit_reports.h"
#include "report/report_service.h"
#include "soa/patient_reports.h"
#include "soa/statement_rules.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace outpatient;

namespace {

TEST(VisitReportRules, HeaderNameCreditLimitAndConfinementDate) {
    soa::StatementInputs named;
    named.nameBoxes = {"DELA CRUZ", "JUAN", ""};
    // Joins the boxes as "last, first middle". An empty middle name still leaves the separating
    // space at the end.
    EXPECT_EQ(named.nameAsTyped(), "DELA CRUZ, JUAN ");
    named.nameBoxes[2] = "P";
    EXPECT_EQ(named.nameAsTyped(), "DELA CRUZ, JUAN P");
    // A zero, non-numeric or empty limit shows as nothing. Otherwise the value is shown with
    // thousands separators and two decimals, so "2500" becomes "2,500.00".
    const std::pair<const char*, const char*> limits[] = {
        {"0.00", ""}, {"abc", ""}, {"", ""}, {"15,000.00", "15,000.00"}, {"2500", "2,500.00"}};
    for (const auto& [typed, shown] : limits)
        EXPECT_EQ(soa::guaranteeText(typed), shown) << typed;
    EXPECT_EQ(soa::confinementDate(""), "");
    EXPECT_EQ(soa::confinementDate("03/05/2023"), "03/05/2023");
}

TEST(VisitReportRules, ValuesStandWhereTheTemplatesReadThem) {
    soa::StatementInputs in;
    in.idNum = "OP1";
    in.idNumText = "OP1 ";
    in.nameBoxes = {"DELA CRUZ", "JUAN", ""};
    in.room = "";
    in.totalHospBill = "1,500.00";
    in.amountPayments = "500.00";
    in.accountTag = "A001";
    in.creditLimit = "0.00";
    const soa::StatementUser clerk{"", "1001", ""};
    in.patientClass = " ";
    EXPECT_EQ(cashBasisNoticeValues(in, ""),
              (QVariantList{"DELA CRUZ, JUAN ", "OP1 ", "", "", "1,500.00", "500.00"}));
    const QVariantList phic = estimatedPhicValues(in, clerk);
    // The PHIC list has 23 positions. The account tag appears at both 4 and 15, the clerk's second
    // field at 21, and the patient class unchanged at 22.
    ASSERT_EQ(phic.size(), 23);
    EXPECT_EQ(phic[4], "A001");
    EXPECT_EQ(phic[15], "A001");
    EXPECT_EQ(phic[13].value<qint16>(), 0);
    EXPECT_EQ(phic[17], "N");
    EXPECT_EQ(phic[19], "");
    EXPECT_EQ(phic[21], "1001");
    EXPECT_EQ(phic[22], " ");
    // Globals read by the HMO builder. They are cleared afterwards so they do not leak into other
    // tests in the same process.
    app::gSOAAccountNum = "H9";
    app::gSOAAccountName = "HMO NINE";
    const QVariantList hmo = hmoItemizedValues(in, clerk);
    ASSERT_EQ(hmo.size(), 19);
    EXPECT_EQ(hmo[1], "H9");
    EXPECT_EQ(hmo[5], "A001");
    EXPECT_EQ(hmo[18], "HMO NINE");
    app::gSOAAccountNum.clear();
    app::gSOAAccountName.clear();
}

// The workspace's menus on visit OP1.
class VisitMenuEntries : public testkit::OpenVisitTest {
protected:
    void SetUp() override {
        OpenVisitTest::SetUp();
        app::configureReportService();
        // One charge on OP1 so the reports have a line to print.
        testkit::addCharge(db, {.idNum = "OP1"});
    }
    void TearDown() override {
        report::service().settings().connection = nullptr;
        OpenVisitTest::TearDown();
    }
    QAction* action(const char* name) { return child<QAction>(QString::fromLatin1(name)); }
    QStringList viewers() const {
        QStringList titles;
        for (const auto& p : responder.prompts())
            if (p.kind == ui::Prompt::Kind::Modal)
                titles << p.title;
        return titles;
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& p : responder.prompts())
            if (p.kind == ui::Prompt::Kind::Message)
                texts << p.text;
        return texts;
    }
};

TEST_F(VisitMenuEntries, EachPatientReportOpensItsTemplate) {
    open();
    const std::pair<const char*, const char*> entries[] = {
        {"mnuConfinementBalances", "Confinement Balances"},
        {"mnuListOfDailyCensus", "List of Daily Census"},
        {"mnuWelcomeLetter", "WELCOME LETTER"},
        {"mnuCashBasisNotice", "CASH BASIS NOTICE"},
        {"mnuOriginalbyDate", "Patient's Statement of Account"},
        {"mnuOriginalbyUser", "Patient's Statement of Account"},
        {"mnuEstimatedPHIC", "Summarized Statement Of Accounts"},
    };
    for (const auto& [name, caption] : entries) {
        // Clears the recording for each entry, so exactly one viewer title is expected per action.
        responder.clear();
        responder.type(std::nullopt); // Cancel in the cash-basis date box still prints
        action(name)->trigger();
        // On failure, prints the entry name and any messages the action raised.
        EXPECT_EQ(viewers(), QStringList{caption}) << name << messages().join('|').toStdString();
    }
}

TEST_F(VisitMenuEntries, TheRequestListLeavesTheWorkspaceUsable) {
    open();
    action("mnuListofRequestsOrders")->trigger();
    // The modeless viewer asks nothing of the clerk.
    EXPECT_TRUE(responder.prompts().isEmpty());
    // Closes the modeless viewer by its title so it does not outlive the test.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == "List of Requests / Orders")
            top->close();
}

// Each of these entries must raise exactly one message containing "not available" and open no
// viewer.
TEST_F(VisitMenuEntries, DialogsOfLaterWorkSayTheyAreNotAvailable) {
    open();
    for (const char* name :
         {"mnuRefundVoucher", "mnuPromisoryNote", "mnuItemized", "mnuDepartmental"}) {
        responder.clear();
        action(name)->trigger();
        ASSERT_EQ(messages().size(), 1) << name;
        EXPECT_TRUE(messages()[0].contains("not available")) << name;
        EXPECT_TRUE(viewers().isEmpty()) << name;
    }
}

TEST_F(VisitMenuEntries, StatementButtonsPopTheirMenusAndTheBarHoldsPackageAndHmo) {
    app::gHMOItemized = true; // without it the HMO button prints and offers no menu
    open();
    // Statement buttons 1 to 6 each carry their own drop-down menu, matched by object name.
    const std::pair<int, const char*> buttons[] = {{1, "mnuSOAbyDate"},  {2, "mnuSOAByDept"},
                                                   {3, "mnuSOAbyUser"},  {4, "mnuSOAOptions"},
                                                   {5, "mnuSOAPackage"}, {6, "mnuHMO"}};
    for (const auto& [index, menu] : buttons) {
        const QMenu* popped =
            child<QToolButton>(QStringLiteral("cmdStatementOfAccounts_%1").arg(index))->menu();
        ASSERT_TRUE(popped) << index;
        EXPECT_EQ(popped->objectName(), menu);
    }
    // The Reports menu holds nine actions, and the calculator answers to F12.
    EXPECT_EQ(child<QMenu>("mnuReports")->actions().size(), 9);
    EXPECT_EQ(action("mnuCalculator")->shortcut(), QKeySequence(Qt::Key_F12));
}

} // namespace
