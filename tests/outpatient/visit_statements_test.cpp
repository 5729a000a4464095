/*
 * Checks that a visit's statement buttons and menu entries each open a report viewer with the
 * expected title. It also checks that the preparer's name and the statement state left by one
 * visit are empty once another visit is opened in the same window. Viewers are counted as the
 * modal prompts that the scripted responder records.
 */
#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "open_visit.h"
#include "report/report_service.h"
#include "workspace/soa_page.h"

#include <QAction>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The visit's statement buttons and entries, on visits OP1 and OP2.
class VisitStatements : public testkit::OpenVisitTest {
protected:
    // OP2 is added without an account number, as a second visit to switch to; the charge on OP1
    // gives its statements a line to print.
    void SetUp() override {
        OpenVisitTest::SetUp();
        app::configureReportService();
        testkit::addAdmission(db, {.idNum = QStringLiteral("OP2"), .accountNum = {}});
        testkit::addCharge(db, {.idNum = "OP1"});
    }
    void TearDown() override {
        // The report service settings and the report path are program-wide, so they are cleared
        // before the base teardown and do not reach the next test.
        report::service().settings().connection = nullptr;
        app::gReportPath.clear();
        OpenVisitTest::TearDown();
    }
    QStringList viewers() const {
        // Only modal prompts are kept, so message boxes recorded by the same responder never
        // appear among the viewer titles.
        QStringList titles;
        for (const auto& p : responder.prompts())
            if (p.kind == ui::Prompt::Kind::Modal)
                titles << p.title;
        return titles;
    }
};

TEST_F(VisitStatements, TheButtonsAndEntriesPrintTheVisitsStatements) {
    app::gClientCode = QStringLiteral("XAN");
    open();
    // Buttons 1 and 3 each open one "Statement of Account" viewer, which is why that title appears
    // twice at the head of the expected list.
    window->cmdStatementOfAccounts_Click(1);
    window->cmdStatementOfAccounts_Click(3);
    window->findChild<QAction*>(QStringLiteral("mnuSOASummary1"))->trigger();
    window->findChild<QAction*>(QStringLiteral("mnuPrimaryAccount"))->trigger();
    EXPECT_EQ(viewers(), (QStringList{"Statement of Account", "Statement of Account",
                                      "Summarized Statement Of Accounts",
                                      "Summarized Statement Of Accounts (Primary Account)"}))
        << responder.texts().join('|').toStdString();
    EXPECT_EQ(window->state().SOAUserName, QStringLiteral("TEST CLERK"));
    EXPECT_FALSE(window->statementState().reportFile.isEmpty());
}

TEST_F(VisitStatements, PreparerAndStatementStateStartEmptyForTheNextVisit) {
    open();
    window->cmdStatementOfAccounts_Click(1);
    window->findChild<QAction*>(QStringLiteral("mnuSOASummary1"))->trigger();
    ASSERT_FALSE(window->state().SOAUserName.isEmpty());
    ASSERT_FALSE(window->statementState().reportFile.isEmpty());
    // Reopening in the same window must drop everything OP1's statements set, including the remark
    // and package name that this test never filled.
    open(QStringLiteral("OP2"));
    EXPECT_TRUE(window->state().SOAUserName.isEmpty());
    EXPECT_TRUE(window->statementState().reportFile.isEmpty());
    EXPECT_TRUE(window->statementState().remark.isEmpty());
    EXPECT_TRUE(window->statementState().packageName.isEmpty());
}

} // namespace
