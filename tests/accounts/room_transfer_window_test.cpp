/*
 * Tests the room transfer window for admission 260050 moving to room 201. SetUp gives the window
 * the patient's ids, the new room and the name, then shows it, which loads the old room, the
 * transfer date and one grid line per charge with the total difference. The test prints, which
 * posts the differences, then tries a save once nothing differs, then revokes the posting.
 */
#include "accounts/frmRoomTransfer.h"
#include "db/connection.h"
#include "maintenance_fixture.h"
#include "report/frmReportViewervbModal.h"
#include "report/rendered_report.h"
#include "report/report_view.h"
#include "ui/bound_grid.h"
#include "ui/ctlGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace accounts;

namespace {

class RoomTransferWindow : public DemoAccountsTest {
protected:
    void SetUp() override {
        DemoAccountsTest::SetUp();
        window.setIDNum("260050");
        window.setHospNum("H000104");
        // The leading blank is dropped: the history row stores NewRoomID 201.
        window.setNewRoom(" 201");
        window.setLastName("BAUTISTA");
        window.setFirstName("ROSARIO");
        window.setMiddleName("L");
        window.show();
    }
    frmRoomTransfer window;
};

TEST_F(RoomTransferWindow, PostsPrintsAndRevokesTheDifferences) {
    EXPECT_EQ(window.txtOldRoom->text(), "310");
    EXPECT_EQ(window.lblDateTransferred->text(), "12/10/2026 12:00:00 PM");
    // Charge lines are the grid rows less the header row.
    const int lines = window.grdCharges->Rows() - 1;
    ASSERT_GE(lines, 1);
    EXPECT_EQ(window.grdCharges->GetText(0, 7), "Amount");
    EXPECT_EQ(window.lblTotalDiff->text(), "200.00");

    QString caption;
    QStringList printed;
    responder.answer(ui::Answer::Yes);
    responder.onModal([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        auto* viewer = qobject_cast<report::frmReportViewervbModal*>(&dialog);
        if (viewer)
            for (const auto& line : viewer->CRViewer1->report().sections[0].lines)
                if (line.kind == report::LineKind::Data)
                    printed << line.cells[0].text;
        return int(QDialog::Accepted);
    });
    // Answered Yes, printing posts the differences: history status P, debit memo RU1, and the
    // total difference falls to 0.00 while the lines stay.
    window.cmdPrint->click();
    EXPECT_TRUE(responder.texts().contains("Charges successfully updated!"))
        << responder.texts().join("|").toStdString();
    EXPECT_EQ(caption, "Room Upgrade");
    // The report prints one data line for each charge line in the grid.
    EXPECT_EQ(printed.size(), lines);
    EXPECT_EQ(scalar("SELECT Status || ' ' || DebitMemo || ' ' || OldRoomID || ' ' || NewRoomID "
                     "FROM Billing..tbBillRoomTransferHistory"),
              "P RU1 310 201");
    EXPECT_EQ(window.grdCharges->Rows() - 1, lines);
    EXPECT_EQ(window.lblTotalDiff->text(), "0.00");

    responder.answer(ui::Answer::No);
    window.cmdSave->click();
    EXPECT_EQ(responder.texts().last(),
              "There is no difference in Old and New Amounts. No Need to Upgrade Charges.");

    responder.answer(ui::Answer::Yes);
    // Revoking restores the 200.00 difference and leaves three rows in grdTrail.
    window.cmdRevoke->click();
    EXPECT_EQ(responder.texts().last(), "Update successfully Revoked!");
    EXPECT_EQ(window.lblTotalDiff->text(), "200.00");
    EXPECT_EQ(window.grdTrail->rows(), 3);
}

} // namespace
