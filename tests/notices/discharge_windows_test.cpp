/*
 * Drives the discharge-notice windows through their Qt widgets against the staged database: the
 * status board, the clearing window, billing's notice list, the cut-off time window, pharmacy
 * notices, the timed polls and out-patient pending requests. The fixture's responder records each
 * prompt and modal and can answer them in advance. This lets tests read exactly what the clerk
 * would be told without blocking. capturePrint, prints and printedCaption record report output.
 * Tests that depend on a data folder's lock or on server processes skip themselves according to
 * testkit::onServer.
 */
#include "discharge_fixture.h"
#include "event_loop_watch.h"
#include "grid_driving.h"
#include "stopped_session.h"

#include "app/program_state.h"
#include "app/session.h"
#include "notices/frmClearNotices.h"
#include "notices/frmClearanceTime.h"
#include "notices/frmCommunication.h"
#include "notices/frmDischargeNoticeStatus.h"
#include "notices/frmNoticePharmacy.h"
#include "notices/frmOPDPendingRequest.h"
#include "report/report_service.h"
#include "ui/bound_grid.h"
#include "ui/ctlGrid.h"
#include "staging.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>

using namespace notices;

namespace {

// Reads column 0, the admission number, of each top-level row in display order.
QStringList boardIds(QTreeWidget* list) {
    QStringList ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ids << list->topLevelItem(i)->text(0);
    return ids;
}

// Reads column 1, the patient name, of each top-level row in display order.
QStringList boardNames(QTreeWidget* list) {
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(1);
    return names;
}

// The exact prompt texts, line break included, because prompts are compared whole.
const QString kImportantPending =
    "The patient has still pending requests from requesting stations.\nPlease contact the "
    "assigned department to process or revoke the request!";
const QString kNotCleared = "Patient is not yet cleared by the Cost Centers.\nExecute AUTO "
                            "CLEARING or CALL the Cost Centers to clear the patient.";

// --- status board ---

using StatusBoard = DischargeTest;

TEST_F(StatusBoard, ShowsEachCostCentreAsIconAndDateAndReversesTheNamesAtEveryLoad) {
    // 812 has laboratory and pharmacy clearance dates; 813 has none.
    addNotice("812", {"LRClearDate", "PHClearDate"});
    addNotice("813");
    frmDischargeNoticeStatus board;
    board.show();
    QTreeWidget* list = board.m_lvwData;
    // 49 columns in all: for each cost centre the board holds an icon column and a separate date
    // column, as the header and cell checks below show.
    ASSERT_EQ(list->columnCount(), 49);
    EXPECT_EQ(list->headerItem()->text(25), "EYE");
    EXPECT_EQ(list->headerItem()->text(47), "LASER");
    EXPECT_EQ(boardNames(list), QStringList({"BAUTISTA, ROSARIO T", "D'SOUZA, MARIA L"}));
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(board.pbProgress->isVisible());

    QTreeWidgetItem* souza = list->topLevelItem(1);
    EXPECT_EQ(souza->text(0), "812");
    EXPECT_EQ(souza->text(2), "201");
    // Dates appear in month/day/year form with a 12-hour clock and AM/PM.
    EXPECT_EQ(souza->text(3), "3/5/2023 8:15:00 AM");
    EXPECT_EQ(souza->text(4), "N");
    EXPECT_EQ(souza->text(25), "");
    EXPECT_EQ(souza->text(47), "3/5/2023 9:00:00 AM");
    EXPECT_EQ(souza->text(43), "3/5/2023 9:00:00 AM"); // pharmacy's date column
    EXPECT_EQ(souza->text(27), "");
    // Column 25's icon is taken as the cleared one and column 5's as the uncleared one.
    const QIcon cleared = souza->icon(25);
    const QIcon uncleared = souza->icon(5);
    EXPECT_FALSE(cleared.isNull());
    // Equal cache keys mean the cleared cells share one icon, not a copy built per cell.
    EXPECT_EQ(souza->icon(11).cacheKey(), cleared.cacheKey());
    EXPECT_NE(cleared.cacheKey(), uncleared.cacheKey());

    board.cmdFind->click();
    EXPECT_EQ(boardNames(list), QStringList({"D'SOUZA, MARIA L", "BAUTISTA, ROSARIO T"}));
}

TEST_F(StatusBoard, ShowsEveryNameAndDateWhole) {
    addNotice("812", {"LRClearDate", "PHClearDate"});
    // A December date in the evening gives the longest date text (two-digit month and day, PM) for
    // the width check.
    db.execute("UPDATE Station..tbNurseDischargeNotice SET NoticeDate = '2026-12-14 20:00:00', "
               "PHClearDate = '2026-12-14 22:40:00' WHERE IDNum = '812'");
    frmDischargeNoticeStatus board;
    board.show();
    QTreeWidget* list = board.m_lvwData;
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(3), "12/14/2026 8:00:00 PM");
    // Each visible column must fit its text plus the focus-frame margin on both sides. Columns at
    // or below the header's minimum section size are skipped as collapsed.
    for (int c = 0; c < list->columnCount(); ++c) {
        if (list->isColumnHidden(c) || list->columnWidth(c) <= list->header()->minimumSectionSize())
            continue;
        const int margin =
            list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const int need = QFontMetrics(list->font()).horizontalAdvance(row->text(c)) + 2 * margin;
        EXPECT_GE(list->columnWidth(c), need) << c << ": " << row->text(c).toStdString();
    }
}

TEST_F(StatusBoard, SearchesAsTheClerkTypesAndAnEmptyResultDisablesTheList) {
    addNotice("812");
    addNotice("813");
    frmDischargeNoticeStatus board;
    board.show();
    // Setting the text searches at once without a button. The surrounding spaces are trimmed and
    // the apostrophe is kept, so 812 is found.
    board.txtSearch->setText(" D'SOU ");
    EXPECT_EQ(boardIds(board.m_lvwData), QStringList({"812"}));
    board.txtSearch->setText("ZZZ");
    EXPECT_EQ(board.m_lvwData->topLevelItemCount(), 0);
    // A search with no rows disables the list.
    EXPECT_FALSE(board.m_lvwData->isEnabled());
    board.cmdOptions(0)->setFocus();
    // With nothing listed, the option button is silent; only the double-click on Frame5 tells the
    // clerk there is nothing to open.
    static_cast<QPushButton*>(board.cmdOptions(0))->click();
    EXPECT_TRUE(responder.prompts().isEmpty());
    QTest::mouseDClick(board.Frame5, Qt::LeftButton);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].text, "No records found!\nSorry you can't proceed!");
    EXPECT_TRUE(responder.prompts().isEmpty() == false);
}

TEST_F(StatusBoard, WithoutTheRightUpdateIsOffAndOpeningIsDenied) {
    // Setting gClearanceOverride to 0 takes the right away: the button is disabled before the
    // window is shown, and Return on a row gives a plain message.
    app::gClearanceOverride = 0;
    addNotice("812");
    frmDischargeNoticeStatus board;
    EXPECT_FALSE(board.cmdOptions(0)->isEnabled());
    board.show();
    board.m_lvwData->setCurrentItem(board.m_lvwData->topLevelItem(0));
    QTest::keyClick(board.m_lvwData, Qt::Key_Return);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].text, "Access denied.");
    EXPECT_EQ(responder.prompts()[0].kind, ui::Prompt::Kind::Message);
}

TEST_F(StatusBoard, OpensTheClearingWindowOnTheRowAndShowsWhatWasSavedOnReturn) {
    addNotice("812");
    frmDischargeNoticeStatus board;
    EXPECT_TRUE(board.cmdOptions(0)->isEnabled());
    board.show();
    QString opened;
    // Runs in place of the modal loop: checks that the dialog is the clearing window, records the
    // admission it was given, ticks every box, saves and returns the dialog's result. It returns 0
    // if any other dialog opens.
    responder.onModal([&](QDialog& dialog) {
        auto* clearing = qobject_cast<frmClearNotices*>(&dialog);
        EXPECT_NE(clearing, nullptr);
        if (!clearing)
            return 0;
        opened = clearing->AdmissionNumber();
        dialog.show();
        clearing->chkCheckAll->click();
        clearing->cmdOptions[0]->click();
        return dialog.result();
    });
    board.m_lvwData->setCurrentItem(board.m_lvwData->topLevelItem(0));
    emit board.m_lvwData->itemDoubleClicked(board.m_lvwData->topLevelItem(0), 0);
    EXPECT_EQ(opened, "812");
    EXPECT_EQ(board.lastOpened(), "812");
    // The first prompt is the modal itself; the second is the save message.
    ASSERT_EQ(responder.prompts().size(), 2);
    EXPECT_EQ(responder.prompts()[0].kind, ui::Prompt::Kind::Modal);
    EXPECT_EQ(responder.prompts()[1].text, "Data successfully saved!");
    QTreeWidgetItem* row = board.m_lvwData->topLevelItem(0);
    ASSERT_NE(row, nullptr);
    // After the clearing window returns, the board reloads and shows the newly saved dates in
    // columns 27 and 48.
    EXPECT_FALSE(row->text(27).isEmpty());
    EXPECT_FALSE(row->text(48).isEmpty());
    // Each remark must be written exactly once, so a double-logged save fails here.
    EXPECT_EQ(sessionRemarks().count("Click All Department.# 812;"), 1);
    EXPECT_EQ(sessionRemarks().count("Clear Notice Saved. # 812;"), 1);
}

// --- clearing window ---

class ClearingWindow : public DischargeTest {
protected:
    // The admission number is set before show, and the window is owned by the caller so it closes
    // at the end of each test or case.
    std::unique_ptr<frmClearNotices> open(const QString& idNum) {
        auto w = std::make_unique<frmClearNotices>();
        w->setAdmissionNumber(idNum);
        w->show();
        return w;
    }
};

TEST_F(ClearingWindow, TicksTheDepartmentsThatClearedAndDepartmentsTicksAllOnFirstClick) {
    addNotice("812", {"XRClearDate", "NICClearDate", "CEClearDate"});
    auto w = open("812");
    EXPECT_EQ(w->txtIDNum->text(), "812");
    EXPECT_EQ(w->txtPxName->text(), "D'SOUZA, MARIA L");
    // Boxes 0, 12 and 25 follow the X-Ray, NIC and CE dates given to 812.
    EXPECT_TRUE(w->ChkOption[0]->isChecked());
    EXPECT_TRUE(w->ChkOption[12]->isChecked());
    EXPECT_TRUE(w->ChkOption[25]->isChecked());
    EXPECT_FALSE(w->ChkOption[1]->isChecked());
    EXPECT_FALSE(w->chkCheckAll->isChecked());
    // The first click ticks every box, the second unticks them all, and each click writes its own
    // remark, hence the count of 2.
    w->chkCheckAll->click();
    for (QCheckBox* box : w->ChkOption)
        EXPECT_TRUE(box->isChecked());
    w->chkCheckAll->click();
    for (QCheckBox* box : w->ChkOption)
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(sessionRemarks().count("Click All Department.# 812;"), 2);
    // Every box is unticked, yet XRClearDate stays set after cmdOptions[1], so that button writes
    // nothing.
    w->cmdOptions[1]->click();
    EXPECT_TRUE(noticeField("812", "XRClearDate").isValid());
}

TEST_F(ClearingWindow, RefusesTheSaveWhileAStationRequestOfTheAdmissionIsOpen) {
    // Only a request of the same admission whose status is null or empty blocks the save. Charged
    // ("C") and cancelled ("X") requests do not block it. The "none" case adds no request, and a
    // request on 813 does not count for 812.
    struct Case {
        const char* name;
        QVariant status;
        const char* idNum;
        bool refused;
    };
    const Case cases[] = {
        {"null status", QVariant(), "812", true},
        {"empty status", QVariant(QString("")), "812", true},
        {"charged", QVariant(QString("C")), "812", false},
        {"cancelled", QVariant(QString("X")), "812", false},
        {"none", QVariant(QString("NONE")), "", false},
        {"another admission's", QVariant(), "813", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty requests and notices, so one case's rows cannot leak into
        // the next.
        db.execute("DELETE FROM Station..tbNurseCommunicationFile");
        db.execute("DELETE FROM Station..tbNurseDischargeNotice");
        addNotice("812");
        if (QLatin1String(c.idNum) != QLatin1String(""))
            addRequest(c.idNum, c.status);
        responder.clear();
        auto w = open("812");
        w->ChkOption[0]->setChecked(true);
        w->cmdOptions[0]->click();
        ASSERT_EQ(responder.prompts().size(), 1);
        if (c.refused) {
            EXPECT_EQ(responder.prompts()[0].title, "Important!");
            EXPECT_EQ(responder.prompts()[0].text, kImportantPending);
            EXPECT_TRUE(noticeField("812", "XRClearDate").isNull());
            // A refused save writes no date and keeps the clerk's ticks.
            EXPECT_TRUE(w->ChkOption[0]->isChecked());
        } else {
            EXPECT_EQ(responder.prompts()[0].text, "Data successfully saved!");
            EXPECT_FALSE(noticeField("812", "XRClearDate").isNull());
        }
    }
}

TEST_F(ClearingWindow, AFailedSaveKeepsTheTicksAndLogsNothing) {
    // 999 has no notice row, so the ID box stays empty and the save raises. The clerk sees one
    // error, the ticks stay, and no saved remark is written.
    auto w = open("999"); // no notice row: the save raises
    EXPECT_EQ(w->txtIDNum->text(), "");
    w->ChkOption[3]->setChecked(true);
    w->cmdOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"There was an error in saving the data!"}));
    EXPECT_TRUE(w->ChkOption[3]->isChecked());
    EXPECT_FALSE(sessionRemarks().contains("Clear Notice Saved"));
}

// --- billing's notice list ---

class NoticeList : public DischargeTest {
protected:
    std::unique_ptr<frmCommunication> open() {
        auto w = std::make_unique<frmCommunication>();
        w->show();
        return w;
    }
    // True when none of the three marks that printing writes is present: record status, print date
    // and the AllCleared flag.
    bool untouched(const QString& idNum) {
        return noticeField(idNum, "RecordStatus").isNull() &&
               noticeField(idNum, "HBPSPrintDate").isNull() &&
               noticeField(idNum, "AllCleared").toInt() == 0;
    }
};

TEST_F(NoticeList, ListsTheNoticesWaitingForBillingAndPrintsOnlyWhenThereIsOne) {
    auto w = open();
    // With no notices the grid still has its header row, and printing is disabled. A double-click
    // or Return on the header opens nothing and says nothing.
    EXPECT_EQ(w->grdDispWindow->rows(), 1);
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    emit w->grdDispWindow->cellDoubleClicked(0, 1);
    QTest::keyClick(w->grdDispWindow, Qt::Key_Return);
    EXPECT_TRUE(responder.prompts().isEmpty());

    addNotice("812");
    addNotice("813", {}, "P");
    auto list = open();
    // 813, already marked "P", is not listed. Row 0 holds bold column headings, and the first data
    // row becomes current.
    EXPECT_EQ(gridColumn(list->grdDispWindow, 1), QStringList({"812"}));
    EXPECT_EQ(list->grdDispWindow->text(0, 1), "IDNum");
    EXPECT_EQ(list->grdDispWindow->text(0, 2), "PatientName");
    EXPECT_TRUE(list->grdDispWindow->item(0, 1)->font().bold());
    EXPECT_EQ(list->grdDispWindow->currentRow(), 1);
    EXPECT_TRUE(list->cmdPrint->isEnabled());
}

// Another workstation holds the data folder whole as the list opens: the clerk is told that the
// list could not be read and offered to try again, not that something was not saved.
TEST_F(NoticeList, OpeningItWhileAnotherWorkstationHoldsTheFolderSaysItCouldNotBeRead) {
    if (testkit::onServer())
        GTEST_SKIP() << "a data folder's lock";
    addNotice("812");
    // A 200 ms busy timeout makes the read give up quickly, and Cancel is answered in advance. The
    // lock is released only after the window has opened, so the prompt comes from the blocked
    // read.
    app::session().setBusyTimeout(200);
    auto other = folder.openAnother();
    other->execute("BEGIN EXCLUSIVE");
    responder.answer(ui::Answer::Cancel);
    auto w = open();
    other->execute("ROLLBACK");
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].text,
              "Another workstation holds the data, so it could not be read: Retry to try again, "
              "or Cancel to give up.");
    // After Cancel, the grid does not show 812, since the list was never read.
    EXPECT_FALSE(gridColumn(w->grdDispWindow, 1).contains("812"));
}

TEST_F(NoticeList, SearchBoxTakesCapitalsDropsApostrophesAndTheTimerBringsTheFullListBack) {
    addNotice("812");
    addNotice("813");
    auto w = open();
    w->txtSearch->setFocus();
    // Typed keys become capitals and the apostrophe is dropped, so "DSOU" matches no name and only
    // the header row remains.
    QTest::keyClicks(w->txtSearch, "d'sou");
    EXPECT_EQ(w->txtSearch->text(), "DSOU");
    EXPECT_EQ(w->grdDispWindow->rows(), 1);
    // Pasted text keeps its apostrophe and is passed bound, so it finds 812 and raises no prompt.
    w->txtSearch->setText("D'SOU"); // pasted: bound, not composed
    EXPECT_EQ(gridColumn(w->grdDispWindow, 1), QStringList({"812"}));
    EXPECT_TRUE(responder.prompts().isEmpty());
    // The timer slot reloads the full list while keeping the search text, so the test waits up to
    // 10 s for both notices.
    w->Timer1_Timer(); // answered on the polls' own thread, at once or a moment later
    const QStringList both{"812", "813"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return gridColumn(w->grdDispWindow, 1) == both; }, 10000));
    EXPECT_EQ(w->txtSearch->text(), "D'SOU");
    // The timer keeps running at 60 s after a manual poll.
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 60000);
}

TEST_F(NoticeList, EscapeClosesFromTheSearchBoxAndFromTheList) {
    addNotice("812");
    // Pass 0 presses Escape in the search box and pass 1 in the grid; each pass opens a fresh
    // window.
    for (int from = 0; from < 2; ++from) {
        auto w = open();
        QWidget* focus = from == 0 ? static_cast<QWidget*>(w->txtSearch) : w->grdDispWindow;
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << from;
    }
}

TEST_F(NoticeList, RefusesAPatientNotYetClearedAndWritesNothing) {
    // Only X-Ray is dated, so the patient is not cleared: the print is refused, nothing is
    // written, nothing is printed, and 812 stays listed.
    addNotice("812", {"XRClearDate"});
    auto w = open();
    w->cmdPrint->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Important!");
    EXPECT_EQ(responder.prompts()[0].text, kNotCleared);
    EXPECT_TRUE(untouched("812"));
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(gridColumn(w->grdDispWindow, 1), QStringList({"812"}));
}

TEST_F(NoticeList, PrintsTheSheetOfAClearedPatientMarksItAndItLeavesTheList) {
    addNotice("812");
    clearAll("812");
    addNotice("813");
    auto w = open();
    capturePrint();
    // Row 1 is the first data row, and the assert makes sure it is 812 before printing.
    w->grdDispWindow->setCurrentCell(1, 1);
    ASSERT_EQ(w->grdDispWindow->text(1, 1), "812");
    w->cmdPrint->click();
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(printedCaption, "HBPS");
    // Printing writes status "P", the billed and print dates, the printing user and AllCleared =
    // 1, and the row then leaves the list.
    EXPECT_EQ(noticeField("812", "RecordStatus"), "P");
    EXPECT_FALSE(noticeField("812", "BilledDate").isNull());
    EXPECT_FALSE(noticeField("812", "HBPSPrintDate").isNull());
    EXPECT_EQ(noticeField("812", "HBPSPrintedBy"), "1001");
    EXPECT_EQ(noticeField("812", "AllCleared").toInt(), 1);
    EXPECT_EQ(gridColumn(w->grdDispWindow, 1), QStringList({"813"}));
}

TEST_F(NoticeList, AFailingThirdMarkLeavesNoneOfTheThree) {
    addNotice("812");
    clearAll("812");
    // Only the AllCleared update is refused. The other two marks are undone with it and nothing is
    // printed, so the writes fail as one before any output.
    testkit::refuseWrites(db, "refuseAutoClear", "Station..tbNurseDischargeNotice",
                          "UPDATE OF AllCleared", "auto clearing refused");
    auto w = open();
    capturePrint();
    w->cmdPrint->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Error");
    EXPECT_TRUE(responder.prompts()[0].text.contains("auto clearing refused"));
    EXPECT_TRUE(untouched("812"));
    EXPECT_EQ(prints, 0);
}

TEST_F(NoticeList, AMissingTemplateWritesNothing) {
    addNotice("812");
    clearAll("812");
    QTemporaryDir empty;
    // Pointing the shipped report folder at an empty directory makes the HBPS template missing.
    // The error names the template file, and no mark is written.
    report::service().settings().shippedFolder = empty.path();
    auto w = open();
    w->cmdPrint->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Error");
    EXPECT_TRUE(responder.prompts()[0].text.contains("HBPSCommunication.rpt"))
        << responder.prompts()[0].text.toStdString();
    EXPECT_TRUE(untouched("812"));
}

// --- clearance cut-off time ---

using CutOffWindow = DischargeTest;

TEST_F(CutOffWindow, ShowsTheStoredTimeAndSavesItWithALogRow) {
    db.execute("INSERT INTO Patient_Data..tbHospitalInfo (Company) VALUES ('SAN ISIDRO')");
    // The time is stored in 12-hour text, read as 17:30, and saved back in 24-hour form with one
    // log row.
    db.execute("UPDATE Patient_Data..tbHospitalInfo SET CutOffClearanceTime = '5:30:00 PM'");
    frmClearanceTime w;
    EXPECT_EQ(w.dtpTime->time(), QTime(17, 30));
    EXPECT_EQ(w.windowTitle(), "");
    w.dtpTime->setTime(QTime(18, 15));
    w.cmdSave->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "MESSAGE");
    EXPECT_EQ(responder.prompts()[0].text, "Clearance Cut-Off time has been successfully updated.");
    EXPECT_EQ(db.scalar("SELECT CutOffClearanceTime FROM Patient_Data..tbHospitalInfo"),
              "18:15:00");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillClearanceLog").toInt(), 1);
}

TEST_F(CutOffWindow, OnlyTheCloseBoxClosesIt) {
    frmClearanceTime w;
    w.show();
    w.dtpTime->setFocus();
    // Escape does not close this window; only close() does.
    QTest::keyClick(w.dtpTime, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(CutOffWindow, StartsAtMidnightWithoutAStoredTimeAndReportsAFailedSave) {
    // With no settings row the picker starts at midnight, and the save fails with its own message.
    db.execute("DELETE FROM Patient_Data..tbHospitalInfo");
    frmClearanceTime w;
    EXPECT_EQ(w.dtpTime->time(), QTime(0, 0));
    w.cmdSave->click();
    EXPECT_EQ(responder.texts(),
              QStringList({"An error occurred while updating the time. Please try again."}));
}

// --- pharmacy notices ---

using PharmacyWindow = DischargeTest;

TEST_F(PharmacyWindow, ListsTheOpenNoticesWithTheirWidthsAndClosesOnEsc) {
    // 813's notice is already cleared (Cleared = 1), so only 812 is listed: two grid rows, header
    // included.
    db.execute("INSERT INTO Billing..tbPharmacyNotice (IDNum, HospNum, Description, Amount, "
               "NoticeDate, Cleared) VALUES ('812', 'H0001', 'TAKE-HOME MEDICINES', 1250, "
               "'2023-03-05 09:00:00', 0), ('813', 'H0002', 'RETURNED', 10, "
               "'2023-03-05 10:00:00', 1)");
    frmNoticePharmacy w;
    w.show();
    ui::BoundGrid* grid = w.grdDispWindow;
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->cols(), 6);
    EXPECT_EQ(grid->text(1, 1), "812");
    EXPECT_EQ(grid->currentRow(), 1);
    // Widths are the stored sizes divided by 15 with integer division, for example 2000 → 133 and
    // 3000 → 200 pixels.
    EXPECT_EQ(grid->columnWidth(1), 2000 / 15);
    EXPECT_EQ(grid->columnWidth(2), 3000 / 15);
    EXPECT_TRUE(grid->item(0, 5)->font().bold());
    EXPECT_TRUE(w.Timer1->isActive());

    w.cmdCancel->setFocus();
    // Return on Cancel leaves the window open, and Escape closes it.
    QTest::keyClick(w.cmdCancel, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    w.cmdCancel->setFocus();
    QTest::keyClick(w.cmdCancel, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PharmacyWindow, AnEmptyListKeepsNoDataRowCurrent) {
    frmNoticePharmacy w;
    w.show();
    EXPECT_EQ(w.grdDispWindow->rows(), 1);
    // An empty list makes no data row current and raises no prompt.
    EXPECT_LT(w.grdDispWindow->currentRow(), 1);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

// --- the notice windows' timed polls ---

using NoticePolls = DischargeTest;

// The server's processes stop (they take what is sent and answer nothing): the windows' timers
// never hold the screen nor say anything, and once the server goes on they show what came
// meanwhile.
TEST_F(NoticePolls, AStoppedServerNeverHoldsTheWindowsAndTheyCatchUpWhenItGoesOn) {
    // Runs only on the server, whose other sessions the test can stop so that they accept requests
    // but answer nothing.
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    // Each case gives a factory for one polling window and a way to add a notice that the window's
    // poll would list.
    const struct {
        const char* name;
        std::function<QDialog*()> make;
        std::function<void(const char* idNum)> addNotice;
    } cases[] = {
        {"billing's notice list", [] { return new frmCommunication; },
         [this](const char* idNum) { addNotice(idNum); }},
        {"pharmacy", [] { return new frmNoticePharmacy; },
         [this](const char* idNum) {
             db.execute("INSERT INTO Billing..tbPharmacyNotice (IDNum, HospNum, Description, "
                        "Amount, NoticeDate, Cleared) VALUES (?, 'H0002', 'RETURNED', 10, "
                        "'2023-03-05 10:00:00', 0)",
                        {QString::fromLatin1(idNum)});
         }},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<QDialog> w(c.make());
        w->show();
        const auto* grid = w->findChild<ui::BoundGrid*>("grdDispWindow");
        // Speeds the window's poll to every 100 ms, so catching up can be seen within the waits.
        w->findChild<QTimer*>("Timer1")->start(100);
        // A notice the polls bring shows that their own connection is made and answering before
        // the server stops (the knock before it is a session of its own, soon gone).
        c.addNotice("812");
        EXPECT_TRUE(QTest::qWaitFor([&] { return gridColumn(grid, 1).contains("812"); }, 10000))
            << c.name;
        std::deque<testkit::StoppedSession> stopped;
        // Every other session of the database is held stopped for as long as its entry is in the
        // deque; clearing the deque lets them go on.
        for (const qint64 pid : testkit::otherSessions(db))
            stopped.emplace_back(pid, 8000);
        c.addNotice("813");
        // While the polls get no answer, longestStall(3000) must stay under 1000 ms, so a poll
        // must never block the event loop.
        EXPECT_LT(testkit::longestStall(3000), 1000) << c.name;
        // Nothing new appears while the server is stopped.
        EXPECT_FALSE(gridColumn(grid, 1).contains("813")) << c.name;
        stopped.clear();
        EXPECT_TRUE(QTest::qWaitFor([&] { return gridColumn(grid, 1).contains("813"); }, 10000))
            << c.name;
        // Neither the stall nor the catch-up may show the clerk any prompt.
        EXPECT_TRUE(responder.prompts().isEmpty()) << c.name;
    }
}

// Another workstation holds the data folder whole (a long save): the window's poll waits for
// its lock, and closing the window does not wait with it.
TEST_F(NoticePolls, ClosingAWindowWhosePollWaitsForAnotherWorkstationDoesNotWait) {
    // Needs a data folder's lock, so it is skipped on the server.
    if (testkit::onServer())
        GTEST_SKIP() << "a data folder's lock";
    auto w = std::make_unique<frmCommunication>();
    w->show();
    const auto* grid = w->findChild<ui::BoundGrid*>("grdDispWindow");
    w->findChild<QTimer*>("Timer1")->start(100);
    addNotice("812");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gridColumn(grid, 1).contains("812"); }, 10000));
    auto other = folder.openAnother();
    other->execute("BEGIN EXCLUSIVE");
    // A poll asked meanwhile waits for the lock (its bound is 3 seconds).
    QTest::qWait(500);
    // Destroying the window must take under 1.5 s while its poll waits on a bound of 3 s.
    QElapsedTimer took;
    took.start();
    w.reset();
    EXPECT_LT(took.elapsed(), 1500);
    // Releases the other workstation's lock only after the window is gone.
    other->execute("ROLLBACK");
}

// --- out-patient pending requests ---

class PendingWindow : public DischargeTest {
protected:
    // Adds department codes D0, D1 and so on, each with one open request for visit 000123B. D0
    // gets a second request, so the first grid row counts 2.
    void addDepartments(int count) {
        for (int i = 0; i < count; ++i) {
            const QString code = QStringLiteral("D%1").arg(i);
            db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, "
                       "Description) VALUES (?, ?, ?)",
                       {code, QStringLiteral("DEPARTMENT %1").arg(i), code});
            addRequest("000123B", QVariant(), code);
            if (i == 0)
                addRequest("000123B", QVariant(), code);
        }
    }
};

TEST_F(PendingWindow, GrowsTheGridByOneRowPerFurtherDepartment) {
    // Each pair gives a number of departments and the expected grid rows: header plus one row per
    // department, with at least one empty data row, so 0 → 2, 1 → 2, 5 → 6 and 7 → 8.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {5, 6}, {7, 8}};
    for (const auto& [departments, rows] : cases) {
        SCOPED_TRACE(departments);
        db.execute("DELETE FROM Station..tbNurseCommunicationFile");
        db.execute("DELETE FROM Build_File..tbCoRevenueCode WHERE RevenueID LIKE 'D%'");
        addDepartments(departments);
        frmOPDPendingRequest w;
        w.setIDNum("000123B");
        w.setPatientName("AQUINO, MIGUEL S");
        w.show();
        ui::ctlGrid* grid = w.grdPendingCharges;
        EXPECT_EQ(grid->Rows(), rows);
        EXPECT_EQ(grid->Cols(), 4);
        EXPECT_EQ(grid->GetText(0, 1), "RevenueID");
        EXPECT_EQ(grid->GetText(0, 2), "Department");
        EXPECT_EQ(grid->GetText(0, 3), "#");
        for (int k = 1; k <= departments; ++k) {
            EXPECT_EQ(grid->GetText(k, 1), QStringLiteral("D%1").arg(k - 1));
            EXPECT_EQ(grid->GetText(k, 2), QStringLiteral("DEPARTMENT %1").arg(k - 1));
            EXPECT_EQ(grid->GetText(k, 3), k == 1 ? "2" : "1");
            // Column 0 stays blank on every data row.
            EXPECT_EQ(grid->GetText(k, 0), "");
        }
        if (departments == 0) {
            EXPECT_EQ(grid->GetText(1, 1), "");
        }
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(grid->isColumnLocked(c));
        EXPECT_TRUE(w.lblMessage->text().contains("for Patient AQUINO, MIGUEL S in the"));
    }
}

TEST_F(PendingWindow, ViewDetailsPrintsTheListEvenWhenEmpty) {
    addDepartments(2);
    // 000999B has no requests, so Details must print an empty list too; an empty patient name
    // leaves two spaces in the message, and the window stays open after each print.
    for (const QString& visit : {QStringLiteral("000123B"), QStringLiteral("000999B")}) {
        frmOPDPendingRequest w;
        w.setIDNum(visit);
        w.setPatientName("");
        w.show();
        EXPECT_TRUE(w.lblMessage->text().contains("for Patient  in the following"));
        capturePrint();
        w.cmdView->click();
        EXPECT_EQ(printedCaption, "List of OPD Pending Requests");
        EXPECT_TRUE(w.isVisible());
    }
    EXPECT_EQ(prints, 2);
}

} // namespace
