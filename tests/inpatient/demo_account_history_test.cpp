/*
 * Tests two history reports for demo admission 260008 in the second-generation window. The fixture
 * opens the window and sends the reports menu's printouts into a RenderingSink. history triggers a
 * menu action by its object name and returns the item lines of the first section of the report
 * rendered last. The test prints both histories while they are empty, saves the close/open account
 * page through its controls, and prints both again to find the save listed.
 */
#include "app/session.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient/reports_menu.h"
#include "inpatient_workspace.h"
#include "rendering_sink.h"
#include "report/report.h"
#include "report/report_service.h"
#include "report_lines.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Demo admission 260008 in the second generation's window.
class DemoAccountHistory : public SessionTest {
protected:
    void SetUp() override {
        // The demo session must exist before the window opens, because the window reads 260008
        // from it.
        ASSERT_NO_FATAL_FAILURE(startDemoSession(server::demo::DemoGeneration::Second));
        window = testkit::openInPatientShell(QStringLiteral("frmInPatient"),
                                             QStringLiteral("260008"), QStringLiteral("H000302"));
        ASSERT_TRUE(window);
        // The sink is set before any printout, so reports render into it.
        window->findChild<inpatient::ReportsMenu*>()->setReportSink(sink);
        responder.clear();
    }
    void TearDown() override {
        testkit::closeWindow(window);
        report::service().settings().connection = nullptr;
        SessionTest::TearDown();
    }

    // The data lines of the history the entry prints.
    QStringList history(const char* entry) {
        window->findChild<QAction*>(QString::fromLatin1(entry))->trigger();
        // When nothing was rendered, the result is an empty list, so takeLast is never called on
        // an empty sink.
        if (sink.rendered.isEmpty())
            return {};
        // takeLast removes the report, so the next call cannot see a stale one.
        return testkit::itemLines(sink.rendered.takeLast()->sections[0]);
    }

    ui::ScriptedResponder responder;
    testkit::RenderingSink sink;
    QPointer<inpatient::InPatientShell> window;
};

TEST_F(DemoAccountHistory, BothHistoriesListASaveOfTheAccountPage) {
    EXPECT_EQ(history("mnuCloseOpenAccountHistory"), QStringList());
    EXPECT_EQ(history("mnuCashBasisHistory"), QStringList());

    auto* page = window->findChild<inpatient::CloseOpenAccountPage*>();
    // Tab 4 holds the close/open account page. It is enabled and selected before OpenPage.
    window->SSTab1()->setTabEnabled(4, true);
    window->SSTab1()->setCurrentIndex(4);
    ASSERT_TRUE(page->OpenPage());
    page->txtRemark->setText(QStringLiteral("OPEN"));
    // The limit is typed with a thousands separator, and the history prints it as 5,000.00.
    page->txtCreditLimit->setText(QStringLiteral("5,000"));
    page->chkCashBasis->setChecked(true);
    // The save asks for confirmation, which is answered Yes in advance.
    responder.answer(ui::Answer::Yes);
    page->cmdSave->click();
    ASSERT_TRUE(responder.texts().contains(QStringLiteral("Data successfully saved!")))
        << responder.texts().join('|').toStdString();

    const QStringList closeOpen = history("mnuCloseOpenAccountHistory");
    ASSERT_EQ(closeOpen.size(), 1) << closeOpen.join('|').toStdString();
    EXPECT_TRUE(closeOpen[0].contains("1001")) << closeOpen[0].toStdString();
    EXPECT_TRUE(closeOpen[0].contains("5,000.00")) << closeOpen[0].toStdString();
    EXPECT_TRUE(closeOpen[0].contains("OPEN")) << closeOpen[0].toStdString();
    const QStringList cashBasis = history("mnuCashBasisHistory");
    ASSERT_EQ(cashBasis.size(), 1) << cashBasis.join('|').toStdString();
    EXPECT_TRUE(cashBasis[0].contains("1001")) << cashBasis[0].toStdString();
    // Four captions show that the first two histories were rendered too, only with no lines.
    EXPECT_EQ(sink.captions, (QStringList{"Close / Open Account History", "Cash Basis History",
                                          "Close / Open Account History", "Cash Basis History"}));
}

} // namespace
