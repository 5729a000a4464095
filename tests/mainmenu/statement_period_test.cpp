/*
 * Tests the Specific Date statement of account in the in-patient workspace: its button opens the
 * report date dialog by name through the window registry, the chosen period is stored on the
 * workspace and shows up in the printed statement's subtitle. A scripted responder answers each
 * modal dialog in the order its handlers were queued, first the date dialog and then the report
 * viewer. The last test switches on the second-generation flag and checks that the same dialog,
 * set to form type 1, writes its period into the second-generation shell.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_registry.h"
#include "builders.h"
#include "checkout_paths.h"
#include "inpatient/frmInPatientV1.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient_workspace.h"
#include "mainmenu/frmReportDateEntry.h"
#include "program_session.h"
#include "report/frmReportViewervbModal.h"
#include "report/rendered_report.h"
#include "report/report_service.h"
#include "report/report_view.h"
#include "ui/scripted_responder.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The in-patient "Specific Date" statement asks its period in the date-range dialog and prints
// the ledger of that period.
class SpecificDateStatement : public testkit::ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        // The workspace asks the registry for the dialog by this name; TearDown swaps in a factory
        // returning null so later tests do not get a real dialog.
        app::windows().addWindow(QStringLiteral("frmReportDateEntry"), [](QWidget* parent) {
            return new mainmenu::frmReportDateEntry(parent);
        });
        // The report service renders through the program session, writing into a temporary client
        // folder and reading templates from the shipped reports folder.
        auto& settings = report::service().settings();
        settings.connection = &app::session();
        settings.reportFolder = clientFolder.path();
        settings.shippedFolder = testkit::reportsDir();
        app::gReportPath = clientFolder.path();
        db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, SOA) "
                   "VALUES ('1001', '2', 1)");
        testkit::addPatient(db);
        testkit::addAdmission(db);
        testkit::addCharge(db);
        window = testkit::openInPatientWorkspace(QStringLiteral("100001"), QStringLiteral("H0001"));
        ASSERT_TRUE(window);
        // Drops prompts recorded while the workspace opened, so CancelPrintsNothing can expect
        // exactly one.
        responder.clear();
    }

    void TearDown() override {
        testkit::closeWindow(window);
        app::windows().addWindow(QStringLiteral("frmReportDateEntry"),
                                 [](QWidget*) { return nullptr; });
        // Resets the shared report settings so the connection and folders set here do not reach
        // other tests.
        report::service().settings() = {};
        ProgramSessionTest::TearDown();
    }

    void press() {
        // The Specific Date button is found by its object name within the workspace.
        window->findChild<QToolButton*>(QStringLiteral("cmdStatementOfAccounts_6"))->click();
    }

    ui::ScriptedResponder responder;
    QTemporaryDir clientFolder;
    // QPointer turns null if the window is deleted, which lets ASSERT_TRUE in SetUp catch a failed
    // open.
    QPointer<inpatient::frmInPatientV1> window;
};

TEST_F(SpecificDateStatement, PrintsTheLedgerOfThePeriodChosen) {
    // The first queued handler answers the date dialog; cmdOptions[0] is the button that goes on
    // to print, and returning result() passes that choice back to the caller.
    responder.onModal([](QDialog& dialog) {
        auto& d = dynamic_cast<mainmenu::frmReportDateEntry&>(dialog);
        d.show();
        d.dtStartDate->setDate(QDate(2026, 12, 1));
        d.dtEndDate->setDate(QDate(2026, 12, 3));
        d.cmdOptions[0]->click();
        return d.result();
    });
    QString subtitle;
    responder.onModal([&subtitle](QDialog& dialog) {
        auto& viewer = dynamic_cast<report::frmReportViewervbModal&>(dialog);
        // Records the subtitle of the rendered report's first section before accepting the viewer.
        subtitle = viewer.CRViewer1->report().sections[0].subtitle;
        return int(QDialog::Accepted);
    });
    press();
    EXPECT_EQ(window->StartDate(), "12/01/2026");
    EXPECT_EQ(window->EndDate(), "12/03/2026");
    // Both dates come back as MM/dd/yyyy; on failure the streamed subtitle shows what was printed
    // instead.
    EXPECT_TRUE(subtitle.contains("Period 12/01/2026 to 12/03/2026")) << subtitle.toStdString();
}

TEST_F(SpecificDateStatement, CancelPrintsNothing) {
    responder.onModal([](QDialog& dialog) {
        auto& d = dynamic_cast<mainmenu::frmReportDateEntry&>(dialog);
        d.show();
        d.cmdOptions[1]->click();
        return d.result();
    });
    press();
    // The only prompt is the date dialog itself, identified by its registry name, so no report
    // viewer was opened after cmdOptions[1].
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].text, "frmReportDateEntry");
    EXPECT_EQ(window->StartDate(), "");
}

// With the second generation switched on, form type 1 writes the period into its workspace.
TEST_F(SpecificDateStatement, TheDialogWritesThePeriodIntoTheSecondGenerationWorkspace) {
    // Closes the first-generation workspace that SetUp opened before the second-generation shell
    // is opened.
    testkit::closeWindow(window);
    // The flag is cleared again right after the click, so later tests run with the first
    // generation.
    app::gActivatePartitionV2 = 1;
    const auto second = testkit::openInPatientShell(
        QStringLiteral("frmInPatient"), QStringLiteral("100001"), QStringLiteral("H0001"));
    ASSERT_TRUE(second);
    mainmenu::frmReportDateEntry dialog;
    // The dialog is neither shown nor executed; form type 1 and the click alone must write into
    // the open shell.
    dialog.setFormType(1);
    dialog.dtStartDate->setDate(QDate(2026, 12, 1));
    dialog.dtEndDate->setDate(QDate(2026, 12, 3));
    dialog.cmdOptions[0]->click();
    app::gActivatePartitionV2 = 0;
    EXPECT_EQ(second->StartDate(), "12/01/2026");
    EXPECT_EQ(second->EndDate(), "12/03/2026");
    testkit::closeWindow(second);
}

} // namespace
