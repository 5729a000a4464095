/*
 * Runs the clerk's discharge round end to end on the demo hospital: the billing communication
 * list, the discharge-notice board and the clearing dialog opened from the board. SetUp empties
 * two billing tables before filling the demo data, sets gClearanceOverride to 1 and configures the
 * report service with the shipped templates; TearDown puts these settings back. clearEverything
 * scripts the clearing dialog through the responder, then opens it from the board's first option
 * button on the chosen row.
 */
#include "checkout_paths.h"
#include "program_session.h"

#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "notices/frmClearNotices.h"
#include "notices/frmCommunication.h"
#include "notices/frmDischargeNoticeStatus.h"
#include "report/report_service.h"
#include "server/demo/demo_data.h"
#include "ui/bound_grid.h"
#include "ui/scripted_responder.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

using namespace notices;

namespace {

// The clerk's round on the demo hospital as user 1001: 260009 waits for billing with cost
// centres still to clear; 260008's notice has a station request pending.
class DemoRound : public testkit::ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        // Emptied before fillDemoData, so only demo rows remain in these two tables.
        db.execute("DELETE FROM Billing..tbBilling_Users");
        db.execute("DELETE FROM Billing..tbFinancialUserSettings");
        server::demo::fillDemoData(db);
        app::gClearanceOverride = 1;
        app::gReportPath = QStringLiteral("/nonexistent");
        app::configureReportService();
        report::service().settings().shippedFolder = testkit::reportsDir();
    }
    void TearDown() override {
        report::service().settings() = {};
        app::gReportPath.clear();
        app::gClearanceOverride = 0;
        ProgramSessionTest::TearDown();
    }

    // A linear search on the text of column 0; it returns null if the admission is not on the
    // board. The board rebuilds after a save, so rows are looked up again rather than kept.
    QTreeWidgetItem* boardRow(frmDischargeNoticeStatus& board, const QString& idNum) {
        for (int i = 0; i < board.m_lvwData->topLevelItemCount(); ++i)
            if (board.m_lvwData->topLevelItem(i)->text(0) == idNum)
                return board.m_lvwData->topLevelItem(i);
        return nullptr;
    }

    // Opens the clearing window on the row, ticks every department and saves.
    void clearEverything(frmDischargeNoticeStatus& board, const QString& idNum) {
        // Any other dialog gets 0. The clearing dialog is shown so its clicks take effect, then
        // Check All ticks every box, the first option saves, and the dialog's own result is
        // returned.
        responder.onModal([](QDialog& dialog) {
            auto* clearing = qobject_cast<frmClearNotices*>(&dialog);
            if (!clearing)
                return 0;
            dialog.show();
            clearing->chkCheckAll->click();
            clearing->cmdOptions[0]->click();
            dialog.hide();
            return dialog.result();
        });
        board.m_lvwData->setCurrentItem(boardRow(board, idNum));
        // The static_cast relies on cmdOptions(0) being a QPushButton.
        static_cast<QPushButton*>(board.cmdOptions(0))->click();
    }

    ui::ScriptedResponder responder;
};

TEST_F(DemoRound, CostCentresClearedOnTheBoardLetBillingPrintTheSheet) {
    frmCommunication list;
    list.show();
    // Two rows, with 260009 in row 1 as the only patient.
    ASSERT_EQ(list.grdDispWindow->rows(), 2);
    EXPECT_EQ(list.grdDispWindow->text(1, 1), "260009");
    // Printing is refused while cost centres remain uncleared.
    list.cmdPrint->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_TRUE(
        responder.prompts()[0].text.startsWith("Patient is not yet cleared by the Cost Centers."));
    responder.clear();

    frmDischargeNoticeStatus board;
    board.show();
    QTreeWidgetItem* row = boardRow(board, "260009");
    ASSERT_NE(row, nullptr);
    // Icons are compared by cacheKey: cleared columns share one icon, so a differing key marks a
    // department still uncleared.
    EXPECT_EQ(row->icon(5).cacheKey(), row->icon(9).cacheKey()); // X-Ray and Laboratory
    EXPECT_NE(row->icon(5).cacheKey(), row->icon(6).cacheKey()); // Ultrasound not yet
    clearEverything(board, "260009");
    // The second prompt is the save confirmation; the first one is not checked.
    ASSERT_EQ(responder.prompts().size(), 2);
    EXPECT_EQ(responder.prompts()[1].text, "Data successfully saved!");
    row = boardRow(board, "260009");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->icon(6).cacheKey(), row->icon(5).cacheKey());
    responder.clear();

    int shown = 0;
    // Answers the viewer and counts it. A viewer titled HBPS comes up once, and afterwards the
    // patient leaves the list and the notice's RecordStatus becomes P.
    responder.onModal([&](QDialog& viewer) {
        ++shown;
        EXPECT_EQ(viewer.windowTitle(), "HBPS");
        return 1;
    });
    list.grdDispWindow->setCurrentCell(1, 1);
    list.cmdPrint->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(list.grdDispWindow->rows(), 1);
    EXPECT_EQ(db.scalar("SELECT RecordStatus FROM Station..tbNurseDischargeNotice "
                        "WHERE IDNum = '260009'"),
              "P");
}

TEST_F(DemoRound, ThePendingStationRequestHoldsTheClearingBack) {
    frmDischargeNoticeStatus board;
    board.show();
    // 260008 has a pending station request, so after clearing everything the second prompt is
    // titled Important!.
    clearEverything(board, "260008");
    ASSERT_EQ(responder.prompts().size(), 2);
    EXPECT_EQ(responder.prompts()[1].title, "Important!");
}

} // namespace
