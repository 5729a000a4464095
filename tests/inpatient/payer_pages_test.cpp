/*
 * Tests the payment request notices, the OR approval slip and the claim slip box. Pure helpers are
 * checked first: the payer text, the bill value, which report each client prints, and the ordered
 * value lists the templates take. The workspace tests then press Print and Verify on page 5, with
 * SinkSpy taking the report output in place of a real report. notifier() must run after the tab is
 * selected and before a click, because it finds the PaymentNotices object and points it at the
 * spy.
 */
#include "app/window_registry.h"
#include "inpatient/or_approval_slip_page.h"
#include "inpatient/payment_notices.h"
#include "open_workspace.h"
#include "soa/frmBillClaimSlip.h"
#include "soa/statements.h"
#include "ui/ctlGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace {

using inpatient::NoticeInputs;

// The second generation keeps the trailing blanks of the last name.
TEST(PaymentNotices, PayerTextJoinsTheSlotsInTheirOrder) {
    // Each slot loses its leading blanks, and blank slots are skipped; the rest are joined with ";
    // ". Without the flag, the joined text also loses its trailing blanks. When every slot is
    // blank, the hospital number is used, trimmed on both sides. Long names are never shortened.
    const struct {
        QStringList names;
        const char* hospNum;
        QString expected;
        QString keepingBlanks;
    } cases[] = {
        {{"ACME CORP", "", "", "PERSONAL", "", ""},
         "",
         "ACME CORP; PERSONAL",
         "ACME CORP; PERSONAL"},
        {{" ACME ", "", "", "PERSONAL ", "", ""}, "", "ACME ; PERSONAL", "ACME ; PERSONAL "},
        {{"", "  ", "", "", "", " "}, " H0001 ", "H0001", "H0001"},
        // Many long names are all named whole.
        {{QString(100, 'A'), QString(100, 'B'), QString(100, 'C'), "", "", ""},
         "",
         QString(100, 'A') + "; " + QString(100, 'B') + "; " + QString(100, 'C'),
         QString(100, 'A') + "; " + QString(100, 'B') + "; " + QString(100, 'C')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inpatient::noticePayerText(c.names, QString::fromLatin1(c.hospNum)), c.expected);
        EXPECT_EQ(inpatient::noticePayerText(c.names, QString::fromLatin1(c.hospNum), true),
                  c.keepingBlanks);
    }
}

TEST(PaymentNotices, BillValueAddsTheTwoBoxes) {
    // Both boxes are read with thousands separators, and empty or unreadable text counts as 0:
    // "1,234.50" + "100" = 1334.5, and "abc" + "50" = 50.
    EXPECT_DOUBLE_EQ(inpatient::noticeBillValue("1,234.50", "100"), 1334.5);
    EXPECT_DOUBLE_EQ(inpatient::noticeBillValue("", ""), 0);
    EXPECT_DOUBLE_EQ(inpatient::noticeBillValue("abc", "50"), 50);
}

// KWJ and QEN pick the kind by option, and SOLIK picks First, Second or Final by notice number 1,
// 2 or 3. SOLIK alone lists departments. VENTA and ZELTA use the 14-value list; the others use the
// 19-value list.
TEST(PaymentNotices, EachClientPrintsItsNotice) {
    const struct {
        const char* client;
        int option, notice;
        const char* kind;
        const char* file;
        int values;
        bool departments;
    } cases[] = {
        {"KWJ", 0, 3, "1", "RequestForDeposit.rpt", 19, false},
        {"KWJ", 2, 1, "1", "RequestForDeposit.rpt", 19, false}, // hidden options count not
        {"QEN", 1, 3, "2", "NoticetoPatient.rpt", 19, false},
        {"QEN", 2, 3, "3", "NoticetoDoctor.rpt", 19, false},
        {"SOLIK", 0, 3, "1", "FinalNotice.rpt", 19, true},
        {"SOLIK", 0, 1, "1", "FirstNotice.rpt", 19, true},
        {"SOLIK", 0, 2, "1", "SecondNotice.rpt", 19, true},
        {"VENTA", 0, 3, "1", "RequestForDeposit.rpt", 14, false},
        {"ZELTA", 0, 3, "1", "RequestForDeposit.rpt", 14, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        const auto choice = inpatient::noticeChoice(c.client, c.option, c.notice);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.file, c.file);
        EXPECT_EQ(choice.longList ? 19 : 14, c.values);
        EXPECT_EQ(choice.departments, c.departments);
        NoticeInputs in;
        // For a default input, the value list's length already follows longList: 19 when set, 14
        // otherwise.
        EXPECT_EQ(inpatient::noticeValues(in, choice.longList).size(), c.values);
    }
    EXPECT_EQ(inpatient::verifyKind(0), "1");
    EXPECT_EQ(inpatient::verifyKind(1), "2");
    EXPECT_EQ(inpatient::verifyKind(2), "3");
}

// The fixture pads some fields and writes others in lower case, so trimming and upper-casing show
// up in the value lists.
NoticeInputs noticeFixture() {
    NoticeInputs in;
    in.idNum = "ID";
    in.patientName = "NAME";
    in.hospNum = "HN";
    in.hospNumBox = " HNBOX ";
    in.room = "ROOM";
    in.admDate = " ADATE ";
    in.attendingDrBox = "  DR ";
    in.lastNameBox = "LAST";
    in.sex = "F";
    in.totalPayment = "1,000.00";
    in.remark = "OPEN";
    in.creditLimit = "5000";
    in.slotCompanies = {"ACME", "", "", "PERSONAL", "", ""};
    in.hospitalBill = "2,000.00";
    in.medicalFee = "500";
    in.netHospital = "2,500.00";
    in.forDeposit = "1,500.00";
    in.noticeDate = " 12/12/2026 ";
    in.company = "Hospital";
    in.companyAddress = "Main St";
    in.headBilling = "HEAD";
    in.userName = "USER";
    return in;
}

// Type and value are compared at each position, so the double 2500.0 is not taken as equal to the
// text "2,500.00".
void expectValues(const QVariantList& actual, const QVariantList& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].typeId(), expected[i].typeId()) << "position " << i;
        EXPECT_EQ(actual[i], expected[i]) << "position " << i;
    }
}

TEST(PaymentNotices, LettersPassTheirValuesInOrder) {
    const NoticeInputs in = noticeFixture();
    // In the long list, the company and its address are upper-cased and the dates are trimmed, and
    // "  DR " keeps only its trailing blank. The amount boxes go in as doubles; the 2500.0 at
    // position 6 equals the 2,000.00 bill plus the 500 fee. The hospital number comes from
    // hospNum, not the box.
    expectValues(inpatient::noticeValues(in, true),
                 {"HOSPITAL", "ACME; PERSONAL", "NAME", "ID", "HN", "ROOM", 2500.0, 1000.0, 2500.0,
                  "HEAD", 999, "12/12/2026", 1500.0, "DR ", "ADATE", "USER", "LAST", "F",
                  "MAIN ST"});
    // The short list holds 14 values, in its own order, taken from the same inputs.
    expectValues(inpatient::noticeValues(in, false),
                 {"MAIN ST", "NAME", "HN", "ROOM", "ADATE", "ACME; PERSONAL", "DR ", "LAST", 2500.0,
                  999, "USER", "F", 1000.0, "ID"});
}

TEST(ApprovalSlip, PassesTheCurrentRowsReference) {
    // Only the hospital number is trimmed; every other value, the empty one included, passes as
    // given.
    expectValues(inpatient::approvalSlipValues({"ID", "", "NAME", " HN ", "CO", "ADDR", "USER"}),
                 {"ID", "", "NAME", "HN", "CO", "ADDR", "USER"});
}

class SinkSpy : public soa::ReportSink {
public:
    // When fail is set, loading throws before anything is recorded. Otherwise the file, the value
    // count and the values of the last load are kept.
    void LoadReport(const QString& file, const QVariantList& values) override {
        if (fail)
            throw std::runtime_error("The report template could not be opened.");
        files << file;
        count = values.size();
        last = values;
    }
    void LoadSubreport(const QString& name, const QVariantList&) override { subreports << name; }
    void ShowReport(bool, const QString& caption, bool, bool modal) override {
        captions << caption;
        modals << modal;
    }
    bool fail = false;
    QStringList files, subreports, captions;
    QList<bool> modals;
    qsizetype count = 0;
    QVariantList last;
};

class PayerPages : public testkit::OpenWorkspaceTest {
protected:
    int notices() {
        return db
            .scalar("SELECT COUNT(*) FROM Billing..tbPaymentRequestNoticeLog "
                    "WHERE IDNum = '100001'")
            .toInt();
    }
    inpatient::PaymentNotices* notifier() {
        auto* found = window->findChild<inpatient::PaymentNotices*>();
        EXPECT_NE(found, nullptr);
        found->setReportSink(sink);
        return found;
    }
    SinkSpy sink;
};

// Print loads RequestForDeposit.rpt with 19 values, shows it non-modally under "Request for
// Payment", and logs one notice of kind "1". When the template then fails to open, one box carries
// its message and the log stays at 1.
TEST_F(PayerPages, PrintRecordsTheRequestOnceItsTemplateOpened) {
    open();
    tabs()->setCurrentIndex(5);
    notifier();
    QTest::mouseClick(child<QPushButton>("cmdRequestForPayment"), Qt::LeftButton);
    ASSERT_EQ(sink.files.size(), 1);
    EXPECT_TRUE(sink.files[0].endsWith("RequestForDeposit.rpt"));
    EXPECT_EQ(sink.count, 19);
    EXPECT_EQ(sink.captions, QStringList{"Request for Payment"});
    EXPECT_EQ(sink.modals, QList<bool>{false});
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(db.scalar("SELECT Kind FROM Billing..tbPaymentRequestNoticeLog").toString(), "1");
    EXPECT_TRUE(newRemarks().contains("Click Print (Request for Payment Tab);"));

    sink.fail = true;
    responder.clear();
    QTest::mouseClick(child<QPushButton>("cmdRequestForPayment"), Qt::LeftButton);
    EXPECT_EQ(notices(), 1); // a template that did not open records nothing
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_TRUE(responder.prompts().front().text.contains("could not be opened"));
}

// The letter's payments received are the hospital's and the doctors' alike, so that the bill
// before them less the payments is the amount due.
TEST_F(PayerPages, TheLetterCountsWhatWasPaidToTheDoctors) {
    db.execute("INSERT OR IGNORE INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
               "LGRP) VALUES ('MD', 'DOCTOR''S FEE', 'P', 'F'), ('DP', 'DOCTOR''S PAYMENT', "
               "'P', 'S'), ('PY', 'PAYMENT', 'C', '')");
    const auto post = [this](const char* revenue, const char* item, const char* ref, qint64 pesos,
                             const char* drCr) {
        testkit::ChargeSpec line;
        line.revenueId = revenue;
        line.itemId = item;
        line.refNum = ref;
        // Whole pesos are turned into money units at 10000 units to the peso.
        line.amount = base::Money::fromUnits(pesos * 10000);
        line.drCr = drCr;
        testkit::addCharge(db, line);
    };
    // The laboratory line of 5,000 less the 1,000 payment leaves a hospital bill of 4,000. The
    // 3,000 fee less the 1,000 paid to the doctor leaves 2,000 of fees. The amount due is 6,000,
    // and the payments received are 1,000 + 1,000 = 2,000.
    post("LB", "CBC", "CS1", 5000, "D");
    post("PY", "OR-1", "OR-1", -1000, "C");
    post("MD", "D1", "CS2", 3000, "P");
    post("DP", "D1", "DP-1", -1000, "P");
    open();
    tabs()->setCurrentIndex(5);
    notifier();
    QTest::mouseClick(child<QPushButton>("cmdRequestForPayment"), Qt::LeftButton);
    ASSERT_EQ(sink.last.size(), 19);
    EXPECT_EQ(sink.last[6].toDouble(), 6000.0); // amount due: 4,000.00 and 2,000.00 of fees
    EXPECT_EQ(sink.last[7].toDouble(), 2000.0); // payments received
}

TEST_F(PayerPages, ADepositThatIsNoAmountPrintsNoRequest) {
    open();
    tabs()->setCurrentIndex(5);
    notifier();
    // A too-large number, misplaced separators and a negative amount each get the same one box. No
    // template is loaded, and no notice is logged.
    for (const char* deposit : {"1e20", "1,2,3", "-5"}) {
        child<QLineEdit>("txtForDeposit")->setText(deposit);
        responder.clear();
        QTest::mouseClick(child<QPushButton>("cmdRequestForPayment"), Qt::LeftButton);
        ASSERT_EQ(responder.prompts().size(), 1) << deposit;
        EXPECT_EQ(responder.prompts().front().text, "Please check the amount entered!");
    }
    EXPECT_TRUE(sink.files.isEmpty());
    EXPECT_EQ(notices(), 0);
}

TEST_F(PayerPages, VerifyRecordsAndSaysSo) {
    open();
    tabs()->setCurrentIndex(5);
    notifier();
    // Verify logs one notice and shows one box, without loading any report.
    QTest::mouseClick(child<QPushButton>("cmdVerify"), Qt::LeftButton);
    EXPECT_EQ(notices(), 1);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts().front().text, "Notice was successfully verified!");
    EXPECT_TRUE(sink.files.isEmpty());
}

TEST_F(PayerPages, ApprovalSlipPageListsTheOperationsAndShowsTheEnteredOne) {
    // The schedules are inserted out of order and listed by date: OR-1, OR-2, OR-3 under the
    // header row. A midnight time shows as the date alone, and the NULL surgeon shows as empty.
    db.execute("INSERT INTO Billing..tbORSchedule (IDNum, TransNum, ScheduleDate, ProcedureID, "
               "ProcDesc, Surgeon) VALUES "
               "('100001', 'OR-3', '2026-12-03 08:00:00', 'P3', 'THIRD', NULL), "
               "('100001', 'OR-1', '2026-12-01 14:05:00', 'P1', 'FIRST', 'DR A'), "
               "('100001', 'OR-2', '2026-12-02 00:00:00', 'P2', 'SECOND', 'DR B')");
    open();
    tabs()->setCurrentIndex(7);
    auto* grid = child<ui::ctlGrid>("grdAppSlip");
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->GetText(1, 1), "OR-1");
    EXPECT_EQ(grid->GetText(1, 2), "12/1/2026 2:05:00 PM");
    EXPECT_EQ(grid->GetText(2, 2), "12/2/2026");
    EXPECT_EQ(grid->GetText(3, 4), "THIRD");
    EXPECT_EQ(grid->GetText(3, 5), "");
    grid->setRow(2);
    bool cancel = false;
    // Emitting BeforeCellEnter with row 2 current fills the text boxes from that row's operation.
    emit grid->BeforeCellEnter(cancel);
    EXPECT_EQ(child<QLineEdit>("txtProcedure")->text(), "SECOND");
    EXPECT_EQ(child<QLineEdit>("txtSchedDate")->text(), "12/2/2026");
    // Reloading with fewer operations keeps the current row within the grid.
    db.execute("DELETE FROM Billing..tbORSchedule WHERE TransNum <> 'OR-1'");
    grid->setRow(3);
    auto* page = window->findChild<inpatient::ORApprovalSlipPage*>();
    // After the reload leaves one operation, the grid has 2 rows, and the current row 3 is pulled
    // back to 1.
    page->LoadScheduleOperation("100001");
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Row(), 1);
}

} // namespace

namespace {

TEST_F(PayerPages, TickingTheClaimSlipBoxOpensTheNoticeWhichUnticksIt) {
    int opened = 0;
    // The factory counts every time the window is created and returns the shared claim slip
    // instance.
    app::windows().addWindow(QStringLiteral("frmBillClaimSlip"), [&opened](QWidget* parent) {
        ++opened;
        return soa::frmBillClaimSlip::sharedInstance(parent);
    });
    open();
    auto* box = child<QCheckBox>("chkClaimBillSlip");
    // Ticking the box opens the claim slip once, on the open admission and the patient's name.
    // Closing the slip unticks the box, and that unticking opens nothing more.
    box->setChecked(true);
    ASSERT_EQ(opened, 1);
    QPointer<soa::frmBillClaimSlip> slip = window->findChild<soa::frmBillClaimSlip*>();
    ASSERT_TRUE(slip);
    EXPECT_EQ(slip->IDNum(), "100001");
    EXPECT_EQ(slip->PatientName(), "JUAN S DELA CRUZ");
    slip->cmdClose_Click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(opened, 1); // unticking opens nothing
    delete slip;
}

} // namespace
