/*
 * Tests the promissory note window against the demo accounts fixture. open() gives the window an
 * admission's fields and shows it, and the tests then read what it loaded: a stored note, or the
 * bill and fee figures for a new one. They drive its buttons and grid, and check text boxes, the
 * responder's captured messages and the rows in Billing..tbParsPromisory. captureViewers and
 * pickFirstCoMaker queue answers for the modal dialogs the window opens, so each must be called
 * before the click that opens them. captions and printed gather what the report viewers showed and
 * are cleared before a second print.
 */
#include "accounts/frmPromisory.h"
#include "app/program_state.h"
#include "app/session.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "lookup/search_dialog.h"
#include "maintenance_fixture.h"
#include "report/frmReportViewervbModal.h"
#include "report/rendered_report.h"
#include "refused_call.h"
#include "report/report_view.h"
#include "stopped_session.h"
#include "ui/ctlGrid.h"
#include "ui/statement_wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace accounts;

namespace {

class PromissoryWindow : public DemoAccountsTest {
protected:
    // Sets every patient field before show(). The tests read loaded values straight after open
    // returns, so the window has finished loading by the time show() returns.
    void open(frmPromisory& window) {
        window.setAdmissionNumber("260001");
        window.setHospNum("H000101");
        window.setPatientName("BAUTISTA, ROSARIO L");
        window.setAddress("SAN ISIDRO");
        window.setTelNum("049");
        window.setConfinementDate("12/08/2026");
        window.show();
    }
    // Queues two modal answers, one for each report viewer a print opens; the first test expects
    // the promissory note and then the doctors' note. Each answer records the dialog title. For a
    // report viewer it also records every data line of the first section as "first cell: second
    // cell". Returning Accepted lets the print go on.
    void captureViewers() {
        for (int i = 0; i < 2; ++i)
            responder.onModal([this](QDialog& dialog) {
                captions << dialog.windowTitle();
                if (auto* viewer = qobject_cast<report::frmReportViewervbModal*>(&dialog))
                    for (const auto& line : viewer->CRViewer1->report().sections[0].lines)
                        if (line.kind == report::LineKind::Data)
                            printed << line.cells[0].text + ": " + line.cells[1].text;
                return int(QDialog::Accepted);
            });
    }
    // Answers the next modal dialog. A search dialog with rows gets row 0, column 1 selected and
    // Select triggered, and the result that leaves is returned. Anything else is rejected, so the
    // browse reports that no choice was made.
    void pickFirstCoMaker() {
        responder.onModal([](QDialog& dialog) {
            auto* list = qobject_cast<lookup::SearchDialog*>(&dialog);
            if (!list || list->dataRows() == 0)
                return int(QDialog::Rejected);
            list->grdDispWindow->setCurrentCell(0, 1);
            list->cmdSelect_Click();
            return dialog.result();
        });
    }
    QStringList captions, printed;
};

// Worked amount: hospital bill 16,615.50 plus doctors' fees 16,800.00 gives 33,415.50, and a first
// note on the admission is numbered 00000001.
TEST_F(PromissoryWindow, NewNoteSavedPrintedAndReprinted) {
    // What the workspace shows 260001 owing: 16,615.50 of the hospital bill and 16,800.00 of
    // the doctors' fees.
    const QString bill = "16,615.50";
    {
        frmPromisory window;
        open(window);
        EXPECT_EQ(window.txtPN->text(), "00000001");
        EXPECT_EQ(window.txtARBalance->text(), bill);
        EXPECT_EQ(window.txtTotal->text(), bill);
        EXPECT_EQ(window.txtPF->text(), "16,800.00");
        EXPECT_EQ(window.txtAmount->text(), "33,415.50");
        EXPECT_EQ(window.cboMD->itemText(0), "");
        EXPECT_GT(window.cboMD->count(), 1);
        EXPECT_EQ(window.grdMaker->Rows(), 6);

        // Typing into LOA recomputes the deduction and total at once: 16,615.50 − 50.00 =
        // 16,565.50.
        QTest::keyClicks(window.txtLOA, "50");
        EXPECT_EQ(window.txtDeduction->text(), "50.00");
        EXPECT_EQ(window.txtTotal->text(), "16,565.50");

        // Row 1 is the first co-maker row; a browse on it fills the code, name and address into
        // columns 1 to 3.
        window.grdMaker->setRow(1);
        pickFirstCoMaker();
        window.grdMaker_Browse();
        EXPECT_EQ(window.grdMaker->GetText(1, 1), "000003");
        EXPECT_EQ(window.grdMaker->GetText(1, 2), "AQUINO, TERESA M");
        EXPECT_EQ(window.grdMaker->GetText(1, 3), "BRGY MALAYA 1100");

        captureViewers();
        // cmdOptions[0] saves, prints both notes and closes the window. The printed maker line
        // adds a phone number that the grid never shows.
        window.cmdOptions[0]->click();
        EXPECT_TRUE(responder.texts().contains("Data successfully saved"));
        EXPECT_EQ(captions, (QStringList{"Promissory Note", "Doctors Note"}));
        EXPECT_TRUE(printed.contains("Maker: AQUINO, TERESA M, BRGY MALAYA 1100, 0917-555-0123"));
        EXPECT_FALSE(window.isVisible());
    }
    // Checked after the first window is destroyed: the stored row keeps the note number, the
    // chosen maker's code and the LOA typed above.
    EXPECT_EQ(scalar("SELECT PnNumber || ' ' || MakerCode || ' ' || printf('%.2f', loa) FROM "
                     "Billing..tbParsPromisory WHERE IDNum = '260001'"),
              "00000001 000003 50.00");
    // A second window on the same admission reloads the stored note rather than numbering a new
    // one. cmdOptions[2] then reprints both notes and closes.
    frmPromisory again;
    open(again);
    EXPECT_EQ(again.txtPN->text(), "00000001");
    EXPECT_EQ(again.txtLOA->text(), "50.00");
    EXPECT_EQ(again.grdMaker->GetText(1, 2), "AQUINO, TERESA M");
    captions.clear();
    printed.clear();
    captureViewers();
    again.cmdOptions[2]->click();
    EXPECT_EQ(captions.size(), 2);
    EXPECT_FALSE(again.isVisible());
}

// With no stored note, a reprint shows no prompt at all and leaves the window open.
TEST_F(PromissoryWindow, ReprintWithoutANoteDoesNothing) {
    frmPromisory window;
    open(window);
    const int prompts = int(responder.prompts().size());
    window.cmdOptions[2]->click();
    EXPECT_EQ(int(responder.prompts().size()), prompts);
    EXPECT_TRUE(window.isVisible());
}

// A rejected search dialog gives the message and leaves the co-maker cell empty.
TEST_F(PromissoryWindow, ABrowseEndedWithoutAChoiceSaysSo) {
    frmPromisory window;
    open(window);
    responder.onModal([](QDialog&) { return int(QDialog::Rejected); });
    window.grdMaker->setRow(2);
    window.grdMaker_Browse();
    EXPECT_EQ(responder.texts().last(), "Co-Maker Code does not exist...");
    EXPECT_EQ(window.grdMaker->GetText(2, 1), "");
}

TEST_F(PromissoryWindow, AStoredNoteLoadsItsFormsAndTheClientsFrames) {
    // A stored row with NULLs and padded text. NULL interest reads "0", NULL remarks read empty,
    // and the NULL due date falls back to gServerDate's day (12/12/2026). ' X ' and ' 5 ' are
    // trimmed. The guarantees sum to 100 + 200 = 300.00. The stored TCT only ticks chkTCT when the
    // client code is TOXA.
    db.execute("INSERT INTO Billing..tbParsPromisory (IDNum, PnNumber, HospBill, InterestRate, "
               "Remarks, DueDate, Additional1, AdditionalValue1, Add1, TCT, Guarantee1, "
               "Guarantee2) VALUES ('260001', '00000007', 1500, NULL, NULL, NULL, ' X ', ' 5 ', "
               "'IGNORED', 1, 100, 200)");
    app::gClientCode = "PRV";
    app::gServerDate = "12/12/2026 9:00:00 AM";
    {
        frmPromisory window;
        open(window);
        EXPECT_EQ(window.txtPN->text(), "00000007");
        EXPECT_EQ(window.txtInterestRate->text(), "0");
        EXPECT_EQ(window.txtRemarks->toPlainText(), "");
        EXPECT_EQ(window.dtpDueDate->date(), QDate(2026, 12, 12));
        EXPECT_EQ(window.txtAdd[0]->text(), "X");
        EXPECT_EQ(window.txtAddVal[0]->text(), "5");
        EXPECT_EQ(window.txtGuaranteeTotal->text(), "300.00");
        EXPECT_FALSE(window.fraToxa->isVisible());
        EXPECT_FALSE(window.chkTCT->isChecked());
    }
    app::gClientCode = "TOXA";
    frmPromisory toxa;
    open(toxa);
    EXPECT_TRUE(toxa.fraToxa->isVisible());
    EXPECT_TRUE(toxa.chkTCT->isChecked());
    app::gServerDate.clear();
}

// A note that could not be read whole is given up, even when the statement of whoever opened
// the window waits for the server as it is: a save could not write over the stored note.
TEST_F(PromissoryWindow, ANoteNotReadWholeIsGivenUpEvenInsideAStatementsWait) {
    if (!testkit::onServer())
        GTEST_SKIP() << "a statement waits for the server's answer on the server only";
    db.execute("INSERT INTO Billing..tbParsPromisory (IDNum, PnNumber, HospBill, MakerCode) "
               "VALUES ('260001', '00000007', 1500, '000003')");
    // The observers installed here are cleared by the scope guard, so later tests never see them.
    ui::holdTheScreenWhileStatementsWait();
    const auto forget = qScopeGuard([] {
        db::setAnswerWaitObserver({});
        db::setLockWaitObserver({});
    });
    frmPromisory window;
    {
        // While open() runs, the doctors' fee procedure fails with this message; the window must
        // then give up the note it read only in part.
        const testkit::RefusedCall refused("Billing..sp_BILLING_LoadPF", 1,
                                           "The doctors' fees could not be read.");
        open(window);
    }
    EXPECT_TRUE(responder.texts().contains("The doctors' fees could not be read."));
    {
        const testkit::StoppedSession stopped(
            app::session().scalar("SELECT pg_backend_pid()").toLongLong(), 600);
        EXPECT_EQ(app::session().scalar("SELECT COUNT(*) FROM Billing..tbParsPromisory").toInt(),
                  1);
    }
    // Lets pending events run for 100 ms, so the window's reaction to the failed load has happened
    // before its state is checked.
    QTest::qWait(100);
    // The clerk's Save, could he still press it.
    captureViewers();
    // Save is clicked only if the window is still shown. Either way it must end hidden and
    // Rejected, with the stored row unchanged.
    if (window.isVisible())
        window.cmdOptions[0]->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(scalar("SELECT PnNumber || ' ' || MakerCode || ' ' || printf('%.2f', HospBill) FROM "
                     "Billing..tbParsPromisory WHERE IDNum = '260001'"),
              "00000007 000003 1500.00");
}

TEST_F(PromissoryWindow, KeysOfTheAmountBoxesAndOfTheWindow) {
    frmPromisory window;
    open(window);
    window.txtLOA->clear();
    // LOA keeps only digits, commas and periods ("5a-,." becomes "5,."); the collateral box
    // upper-cases its text and drops the apostrophe.
    QTest::keyClicks(window.txtLOA, "5a-,.");
    EXPECT_EQ(window.txtLOA->text(), "5,.");
    QTest::keyClicks(window.txtCollateral, "o'k");
    EXPECT_EQ(window.txtCollateral->text(), "OK");
}

} // namespace
