/*
 * Exercises the claim slip notice, account viewing, HMO detailed charges and PHIC SOA options
 * windows against the fixture's database. The fixture's sink records each report request with its
 * file, values, caption and flags. Static helpers such as departmentCode, clickMark, reportValues,
 * summaryProcedure and countText are checked directly in plain tests. The windows get their inputs
 * through dynamic properties before they are shown. Rendering is switched on for every window
 * test, so each value list sent must also fit its template. The last test checks that the sink
 * also renders the longer lists the workspaces send.
 */
#include "app/program_state.h"
#include "soa/frmBillClaimSlip.h"
#include "soa/frmForHMODetailed.h"
#include "soa/frmPHICSOAOptions.h"
#include "soa/frmStatementOfAccountViewing.h"
#include "staging.h"
#include "statement_fixture.h"
#include "ui/bound_grid.h"

#include <QCoreApplication>
#include <QEvent>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using soa::frmBillClaimSlip;
using soa::frmForHMODetailed;
using soa::frmPHICSOAOptions;
using soa::frmStatementOfAccountViewing;

// Unticks a box, as the in-patient workspace's claim-slip box is.
struct BoxOpener : QObject, soa::ClaimSlipOpener {
    // The claim slip unticks its opener's box after a save, and the test reads the box to see that
    // the call happened.
    QCheckBox box;
    void untickClaimBillSlip() override { box.setChecked(false); }
};

class HmoStatementWindows : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        sink.render = true; // the shipped templates take these values
    }
};

TEST_F(HmoStatementWindows, ClaimSlipOpensBlankDatedTodayAndSavesTheNotice) {
    BoxOpener opener;
    opener.box.setChecked(true);
    // sharedInstance hands back one window, and a later call returns the same pointer.
    auto* slip = frmBillClaimSlip::sharedInstance(nullptr);
    // The same object serves both as the QObject and as the ClaimSlipOpener the slip calls back.
    slip->setOpener(&opener, &opener);
    slip->setProperty("IDNum", "100001");
    slip->setProperty("PatientName", "JUAN SANTOS DELA CRUZ");
    slip->setProperty("RoomNo", "101");
    slip->show();
    EXPECT_EQ(slip->windowTitle(), "BILL CLAIM SLIP NOTICE");
    EXPECT_EQ(slip->txtPatientName->text(), "JUAN SANTOS DELA CRUZ");
    // A fresh notice has a call-received date filled in, with the window and status blank.
    EXPECT_FALSE(slip->txtCallReceivedDate->text().isEmpty());
    EXPECT_EQ(slip->txtWindow->text(), "");
    EXPECT_EQ(slip->lblStatus->text(), "");
    EXPECT_EQ(frmBillClaimSlip::sharedInstance(nullptr), slip);

    slip->txtCallReceivedTime->setText("10:30 AM");
    slip->txtWindow->setText("3");
    // The save stores the notice with Status SENT, the typed time and window, and an empty pick-up
    // time.
    slip->cmdSave->click();
    EXPECT_EQ(responder.texts(), QStringList({"Bill Claim Slip has been successfully saved!"}));
    EXPECT_FALSE(opener.box.isChecked());
    db::Recordset r = db.query("SELECT Status, BillingClerk, CallReceivedTime, Window, PickUpTime "
                               "FROM Billing..tbBillClaimSlip WHERE IDNum = '100001'");
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.text("Status"), "SENT");
    EXPECT_EQ(r.text("CallReceivedTime"), "10:30 AM");
    EXPECT_EQ(r.text("Window"), "3");
    EXPECT_EQ(r.text("PickUpTime"), "");
    // Runs any deletion the save scheduled; sharedInstance must still give a window afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(frmBillClaimSlip::sharedInstance(nullptr), nullptr);
}

TEST_F(HmoStatementWindows, ClaimSlipShowsTheStoredNoticeAndANewAdmissionReloadsIt) {
    // The stored Status is NULL, so the status label shows blank; the billing clerk shows as the
    // stored ID.
    db.execute("INSERT INTO Billing..tbBillClaimSlip (IDNum, Status, TransDate, BillingClerk, "
               "CallReceivedTime, CallReceivedDate, Window, PickUpTime, RoomTime) VALUES "
               "('100001', NULL, '2026-12-05 09:00:00', '1001', '9:00', '12/05/2026', '2', "
               "'11:00', '13:00')");
    auto slip = std::make_unique<frmBillClaimSlip>();
    // The unique_ptr owns the window, so deleting it on close would free it twice.
    slip->setAttribute(Qt::WA_DeleteOnClose, false);
    slip->setProperty("IDNum", "100001");
    slip->show();
    EXPECT_EQ(slip->lblStatus->text(), "");
    EXPECT_EQ(slip->lblBillingClerk->text(), "1001");
    EXPECT_EQ(slip->txtRoomTime->text(), "13:00");
    EXPECT_FALSE(slip->lblDateSent->text().isEmpty());

    // Ticked again for another admission while open: its own (blank) notice is shown and
    // saved under it, never under the first.
    slip->setProperty("IDNum", "100002");
    // Changing IDNum while shown reloads the window: 100002 has no notice, so its room time is
    // blank.
    EXPECT_EQ(slip->txtRoomTime->text(), "");
    slip->cmdSave->click();
    // The first admission's notice keeps its room time, and the save adds one row under 100002.
    EXPECT_EQ(db.scalar("SELECT RoomTime FROM Billing..tbBillClaimSlip WHERE IDNum = '100001'")
                  .toString(),
              "13:00");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillClaimSlip WHERE IDNum = '100002'")
                  .toInt(),
              1);
}

TEST_F(HmoStatementWindows, ClaimSlipFailureKeepsTheWindowOpen) {
    // Inserts into tbBillClaimSlip fail with "disk full", so Save takes its error path.
    testkit::refuseWrites(db, "refuse", "Billing..tbBillClaimSlip", "INSERT", "disk full");
    auto slip = std::make_unique<frmBillClaimSlip>();
    slip->setAttribute(Qt::WA_DeleteOnClose, false);
    slip->setProperty("IDNum", "100001");
    slip->show();
    slip->cmdSave->click();
    EXPECT_EQ(responder.texts(), QStringList({"An error occurred while saving!"}));
    // After the error message, the window stays shown.
    EXPECT_TRUE(slip->isVisible());
}

TEST_F(HmoStatementWindows, ViewingCountsTheLinesAndPrintsDirect) {
    // countText puts a space before the count and gives empty text for zero.
    EXPECT_EQ(frmStatementOfAccountViewing::countText(12), " 12");
    EXPECT_EQ(frmStatementOfAccountViewing::countText(0), "");
    frmStatementOfAccountViewing w;
    w.setReportSink(sink);
    w.setProperty("SortType", "U");
    w.setProperty("AdmissionNumber", "100001");
    w.show();
    // The label must agree with the number of daily bill lines stored for the admission.
    const int lines = db.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill "
                                "WHERE IDNum = '100001'")
                          .toInt();
    EXPECT_EQ(w.lblTotal->text(), frmStatementOfAccountViewing::countText(lines));
    EXPECT_GE(w.grdLookup->columnCount(), 11);
    // Print sends AccountViewing.rpt with the admission number and sort type, marked direct, and
    // leaves the window open.
    w.cmdPrint->click();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, "AccountViewing.rpt");
    EXPECT_EQ(sink.sent[0].values, QVariantList({"100001", "U"}));
    EXPECT_TRUE(sink.sent[0].direct);
    EXPECT_EQ(sink.sent[0].caption, "Patient's Statement of Account");
    EXPECT_TRUE(w.isVisible());

    frmStatementOfAccountViewing none;
    none.setProperty("AdmissionNumber", "999999");
    none.show();
    // An admission with no lines shows no count, since countText(0) is empty.
    EXPECT_EQ(none.lblTotal->text(), "");
}

TEST(HmoDetailedRules, DepartmentCodesAndMarks) {
    // departmentCode keeps the trimmed text before " - ". "LAB - LABORATORY" gives LAB, blank or a
    // leading " - " give empty, and text with no separator is kept whole.
    for (const auto& [entry, code] : QList<std::pair<QString, QString>>{
             {"LAB - LABORATORY", "LAB"}, {"   ", ""}, {" - NAME", ""}, {"OR", "OR"}})
        EXPECT_EQ(frmForHMODetailed::departmentCode(entry), code) << entry.toStdString();
    struct Case {
        QString col1, col4, mark, after;
        bool message;
    };
    // With both column 1 and column 4 filled, clickMark toggles "" and "1", keeps "2" but flags it
    // as already selected, and leaves "X" alone. With either column empty, the mark stays as it
    // was.
    for (const Case& c : {Case{"D", "R1", "", "1", false}, Case{"D", "R1", "1", "", false},
                          Case{"D", "R1", "2", "2", true}, Case{"D", "R1", "X", "X", false},
                          Case{"", "R1", "", "", false}, Case{"D", "", "1", "1", false}}) {
        const auto click = frmForHMODetailed::clickMark(c.col1, c.col4, c.mark);
        EXPECT_EQ(click.mark, c.after) << c.mark.toStdString();
        EXPECT_EQ(click.alreadySelected, c.message) << c.mark.toStdString();
    }
}

TEST(HmoDetailedRules, StatementValues) {
    frmForHMODetailed::ReportData d;
    d.admissionNumber = "100001";
    d.hospNumber = "H0001";
    d.lastName = " Dela Cruz ";
    d.firstName = "Juan";
    d.middleName = "Santos";
    d.houseStreet = "12 Main St";
    d.barangay = "Poblacion";
    d.town = "Town";
    d.province = "Province";
    d.zipCode = "1234";
    d.admission = QDateTime(QDate(2026, 12, 1), QTime(14, 5));
    const QVariantList v = frmForHMODetailed::reportValues(d);
    // reportValues gives 19 values; index 3 joins the trimmed last name, a comma, then the first
    // and middle names.
    ASSERT_EQ(v.size(), 19);
    EXPECT_EQ(v[3], "Dela Cruz, Juan Santos");
    // The address joins house and street, barangay and town with spaces, then puts a comma before
    // province and zip code.
    EXPECT_EQ(v[4], "12 Main St Poblacion Town, Province 1234");
    EXPECT_EQ(v[7], "12/01/2026");
    // The admission date prints as month/day/year and the time on a 12-hour clock, so 14:05 gives
    // 02:05 PM.
    EXPECT_EQ(v[11], "02:05 PM");
    EXPECT_EQ(v[8], ""); // no discharge yet
    // Without a hospital number, the name is left blank.
    d.hospNumber.clear();
    EXPECT_EQ(frmForHMODetailed::reportValues(d)[3], "");
}

TEST_F(HmoStatementWindows, HmoDetailedMarksItemsAndPrintsTheMarkedOnes) {
    frmForHMODetailed w;
    w.setReportSink(sink);
    w.setProperty("AdmissionNumber", "100001");
    w.setProperty("HospNumber", "H0001");
    w.show();
    EXPECT_EQ(w.windowTitle(), "List of Charges for HMO");
    // markPicture(1) reads the first item's mark; nothing is marked yet, so the total is zero.
    ASSERT_EQ(w.grdForHMO->rows(), 4); // three charge items under the header
    EXPECT_EQ(w.markPicture(1), "Not For HMO");
    EXPECT_EQ(w.txtTotal->text(), "0.00");
    // The department list was filled when the window showed, so it keeps the empty names it read
    // then. Only windows opened after this update see the new names.
    db.execute("UPDATE Build_File..tbCoRevenueCode SET ItemName = Description");
    QStringList departments;
    for (int i = 0; i < w.cboRevenueID->count(); ++i)
        departments << w.cboRevenueID->itemText(i);
    EXPECT_EQ(departments, QStringList({"LB - ", "XR - "}));

    // With nothing marked, Save and Print only warns and sends no report.
    w.cmdSavePrint->click();
    EXPECT_EQ(responder.texts(), QStringList({"There are no entries to save!"}));
    EXPECT_TRUE(sink.sent.isEmpty());

    frmForHMODetailed again; // the department names as they are now
    again.setReportSink(sink);
    again.setProperty("AdmissionNumber", "100001");
    again.setProperty("HospNumber", "H0001");
    again.show();
    // Each click on row 1 flips its mark. The first marks it For HMO and writes isHMO '1' to
    // tmpHMO, the second brings the total back to 0.00, and the third marks it again.
    again.grdForHMO_Click(1);
    EXPECT_EQ(again.markPicture(1), "For HMO");
    EXPECT_NE(again.txtTotal->text(), "0.00");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tmpHMO WHERE isHMO = '1'").toInt(), 1);
    again.grdForHMO_Click(1);
    EXPECT_EQ(again.txtTotal->text(), "0.00");
    again.grdForHMO_Click(1);

    // Filtering by department keeps the total over all departments.
    const QString total = again.txtTotal->text();
    // Choosing X-RAY leaves the header and one item in the grid, while the total still counts the
    // marked item from every department.
    again.cboRevenueID->setCurrentIndex(again.cboRevenueID->findText("XR - X-RAY"));
    EXPECT_EQ(again.grdForHMO->rows(), 2);
    EXPECT_EQ(again.txtTotal->text(), total);

    responder.clear();
    again.cmdSavePrint->click();
    // The message text is checked exactly as the window spells it.
    EXPECT_EQ(responder.texts(), QStringList({"Data Successfullt Saved"}));
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, "StatementOfAccountHMOByDepartment.rpt");
    EXPECT_EQ(sink.sent[0].values.size(), 19);
    EXPECT_EQ(sink.sent[0].values[1], "C2");
    EXPECT_EQ(sink.sent[0].caption, "HMO Statement of Account Detailed");
    // The detailed statement goes out with 19 values, its caption, and the group tree shown.
    EXPECT_TRUE(sink.sent[0].groupTree);

    // The marks survive the next preparation.
    frmForHMODetailed third;
    third.setReportSink(sink);
    third.setProperty("AdmissionNumber", "100001");
    third.show();
    EXPECT_EQ(third.txtTotal->text(), total);
}

TEST_F(HmoStatementWindows, PhicOptionsDispatchAndPrintTheHeaderValues) {
    // summaryProcedure picks the PHIC procedure for the first client code and the plain one for
    // the other. splitProcedure(true) picks the single split procedure and false the _MULTIPLE
    // one.
    EXPECT_EQ(frmPHICSOAOptions::summaryProcedure("NIKO"), "BILLING..sp_PARS_LoadSOA_PHIC");
    EXPECT_EQ(frmPHICSOAOptions::summaryProcedure("DEMO"), "BILLING..sp_PARS_LoadSOA");
    EXPECT_EQ(frmPHICSOAOptions::splitProcedure(true), "BILLING..sp_PARS_LoadSOA_PHIC_SPLIT");
    EXPECT_EQ(frmPHICSOAOptions::splitProcedure(false),
              "BILLING..sp_PARS_LoadSOA_PHIC_SPLIT_MULTIPLE");

    frmPHICSOAOptions w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.setReportSink(sink);
    // Each header property holds its own name as text, except integer1, which must be an int;
    // IDNum and AdmTime are then given real values.
    for (const QString& name : frmPHICSOAOptions::headerNames())
        w.setProperty(name.toLatin1().constData(), name == "integer1" ? QVariant(0) : name);
    w.setProperty("IDNum", "100001");
    w.setProperty("AdmTime", "08:00 AM");
    w.show();
    EXPECT_EQ(w.Label3->text(), "100001");
    EXPECT_FALSE(w.vkSummaryPPCode->isEnabled());
    // Neither admission 100001, before isMultiple is set, nor the text 12A counts as multiple.
    EXPECT_FALSE(w.isCompanyMultiple("100001"));
    EXPECT_FALSE(w.isCompanyMultiple("12A"));

    app::gClientCode = "NIKO";
    app::gActivateBIRPrintSequence = 0;
    // With the print sequence flag at 0, the summary prints at once: 26 values, IDNum first,
    // AdmTime at index 11 and the int at index 13, with the ReportFooter subreport.
    w.vkPHICSummary->click();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, "SOA_Summarized_Columns_PHIC.rpt");
    EXPECT_EQ(sink.sent[0].values.size(), 26);
    EXPECT_EQ(sink.sent[0].values[0], "100001");
    EXPECT_EQ(sink.sent[0].values[11], "08:00 AM");
    EXPECT_EQ(sink.sent[0].values[13].typeId(), QMetaType::Int);
    EXPECT_EQ(sink.sent[0].subreports, QStringList({"ReportFooter"}));
    EXPECT_EQ(sink.sent[0].caption, "Summarized Statement Of Accounts");
    // The summary leaves its work rows in tbSOAWorkData under Source 'P'.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbSOAWorkData WHERE Source = 'P'").toInt() >
                  0,
              true);

    // Marking the patient multiple and setting the flag to 1 sends the split button through the
    // footer before the split report, whose rows are stored under Source 'PS'.
    db.execute("UPDATE Patient_Data..tbPatient SET isMultiple = 1 WHERE IDNum = '100001'");
    app::gActivateBIRPrintSequence = 1;
    w.vkPHICSummarySplit->click();
    EXPECT_EQ(responder.prompts().value(0).kind, ui::Prompt::Kind::Modal); // the footer first
    ASSERT_EQ(sink.sent.size(), 2);
    EXPECT_EQ(sink.sent[1].file, "SOA_Summarized_Columns_PHIC_New_Split.rpt");
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM Billing..tbSOAWorkData WHERE Source = 'PS'").toInt(),
              0);
    EXPECT_TRUE(w.isVisible());
}

} // namespace

namespace {

TEST_F(HmoStatementWindows, SharedTemplatesAlsoTakeTheWorkspacesLongerValueLists) {
    // AccountViewing's two real values are padded with empty strings to 16.
    QVariantList sixteen{"100001", "U"};
    while (sixteen.size() < 16)
        sixteen << QString();
    sink.LoadReport("AccountViewing.rpt", sixteen);
    sink.ShowReport(false, "Patient's Statement of Account", true, false);
    QVariantList twentyEight;
    for (const QString& name : frmPHICSOAOptions::headerNames())
        twentyEight << (name == "integer1" ? QVariant(0) : QVariant(name == "IDNum" ? "100001" : ""));
    twentyEight << QString() << QString();
    sink.LoadReport("SOA_Summarized_Columns_PHIC.rpt", twentyEight);
    sink.ShowReport(false, "Summarized Statement Of Accounts", false, true);
    // Both longer lists rendered, so the templates take them as well as the shorter ones.
    EXPECT_EQ(sink.rendered.size(), 2);
}

} // namespace
