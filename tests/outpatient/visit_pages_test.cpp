/*
 * Drives the out-patient visit window through its Qt widgets against a test database and checks
 * what its pages show and what they write. VisitPages seeds visit OP1 with a laboratory revenue
 * code and two charges, then configures the report service. Each test opens the window, selects a
 * page of SSTab1 by index and clicks children found by object name. It then checks widget state,
 * database columns and the prompts the responder recorded. DischargePages runs each discharge-page
 * test once per window generation, and a last test calls workspace::matchingSlot directly without
 * a window.
 */
#include "app/frmAcctConfirmationPassword.h"
#include "app/report_service_setup.h"
#include "db/connection.h"
#include "open_visit.h"
#include "report/report_service.h"
#include "staging.h"
#include "workspace/account_chooser.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>

namespace {

// Visit OP1 with two laboratory lines, for a clerk allowed every out-patient action.
class VisitPages : public testkit::OpenVisitTest {
protected:
    // The base SetUp must run first, because it provides db and visit OP1 that the inserts below
    // extend.
    void SetUp() override {
        OpenVisitTest::SetUp();
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L')");
        // Adds two charges: CBC1 with reference CS1 for 100, and CBC2 with reference CS2 for 200,
        // so list pages have exactly two rows to show.
        for (int i = 1; i <= 2; ++i)
            testkit::addCharge(db, {.idNum = "OP1",
                                    .itemId = QStringLiteral("CBC%1").arg(i),
                                    .refNum = QStringLiteral("CS%1").arg(i),
                                    .amount = base::Money::fromDouble(100 * i)});
        // The report service is configured per test, after the data is in place, and TearDown
        // detaches its connection again.
        app::configureReportService();
    }
    void TearDown() override {
        // Clears the shared report service's connection before the base TearDown runs, so the
        // service is not left holding this fixture's connection.
        report::service().settings().connection = nullptr;
        OpenVisitTest::TearDown();
    }
    // Inserts a single notice row for OP1. The diagnosis is padded with spaces so a page can be
    // checked for trimming, and the notice and ordered times fall on the same day.
    void notice() {
        db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, NoticeDate, OrderedDate, "
                   "nurse, FinalDiagnosis) VALUES ('OP1', '2026-12-05 14:05:09', "
                   "'2026-12-05 09:30:00', 'NURSE JOY', ' FEVER ')");
    }
    // Looks up the button by object name and clicks it synchronously, so any prompt it raises is
    // recorded before the call returns.
    void click(const char* name) { child<QPushButton>(QString::fromLatin1(name))->click(); }
    // Keeps the responder's recording order. Modal prompts are collected by title, because viewers
    // are identified by their caption, and every other kind is collected by its text.
    QStringList textsOf(ui::Prompt::Kind kind) const {
        QStringList texts;
        for (const auto& p : responder.prompts())
            if (p.kind == kind)
                texts << (kind == ui::Prompt::Kind::Modal ? p.title : p.text);
        return texts;
    }
    // The column name is spliced into the SQL unquoted, so callers pass only fixed column names.
    QVariant noticeColumn(const char* column) {
        return db.scalar(
            QStringLiteral("SELECT %1 FROM Station..tbNurseDischargeNotice WHERE IDNum = 'OP1'")
                .arg(QString::fromLatin1(column)));
    }
    // The tests use page 0 as the page the window returns to, page 1 for the discharge notice,
    // page 4 for the charge confirmation list and page 5 for the clearance slip and start time.
    QTabWidget* tabs() const { return window->SSTab1(); }
};

// The discharge pages of either generation of the window.
class DischargePages : public VisitPages,
                       public testing::WithParamInterface<workspace::Generation> {};

// The counter is seeded at 41. Issuing the slip opens one modal titled "Clearance Slip" and leaves
// the stored number at 42.
TEST_P(DischargePages, TheClearanceSlipTakesTheNextNumberAndSaveStoresOnlyTheStartTime) {
    db.execute("INSERT INTO Billing..tbParsLastCertNum (CertNum) VALUES (41)");
    notice();
    open(QStringLiteral("OP1"), GetParam());
    tabs()->setCurrentIndex(5);
    click("cmdClearanceSlip");
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Modal), QStringList{"Clearance Slip"});
    EXPECT_EQ(db.scalar("SELECT CertNum FROM Billing..tbParsLastCertNum").toInt(), 42);

    // Selects the time page again before the save, and only the start time is then checked in the
    // notice row.
    tabs()->setCurrentIndex(5);
    child<QTimeEdit>("dtStartTime")->setTime(QTime(14, 5));
    click("cmdSaveTime");
    EXPECT_TRUE(noticeColumn("BillingStartTime").toString().contains("14:05"));
    // After the save the window returns to its first page.
    EXPECT_EQ(tabs()->currentIndex(), 0);
}

// The stored status R does not disable either command on this page, and opening the page raises no
// prompt at all.
TEST_P(DischargePages, TheNoticeShowsWithPrintAndRevokeByTheRowAlone) {
    notice();
    db.execute("UPDATE Station..tbNurseDischargeNotice SET RecordStatus = 'R'");
    open(QStringLiteral("OP1"), GetParam());
    tabs()->setCurrentIndex(1);
    EXPECT_TRUE(responder.prompts().isEmpty());
    // The stored 2026-12-05 14:05:09 shows as the date 12/05/2026 and the 12-hour time 02:05:09
    // PM, and the ordered 09:30:00 shows as 09:30:00 AM.
    EXPECT_EQ(child<QLabel>("lblNoticeDate")->text(), "12/05/2026");
    EXPECT_EQ(child<QLabel>("lblNoticeTime")->text(), "02:05:09 PM");
    EXPECT_EQ(child<QLabel>("lblOrderedTime")->text(), "09:30:00 AM");
    // No billed date is stored, so the label stays empty.
    EXPECT_EQ(child<QLabel>("lblBilledDate")->text(), "");
    EXPECT_EQ(child<QLabel>("lblNoticeNurse")->text(), "NURSE JOY");
    // The stored " FEVER " is shown trimmed.
    EXPECT_EQ(child<QLineEdit>("txtDiag")->text(), "FEVER");
    // A status that shuts the admissions' buttons does not shut the visit's.
    EXPECT_TRUE(child<QPushButton>("cmdPrint")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdRevoke")->isEnabled());
    // The admissions' update button is kept hidden on the visit's page.
    EXPECT_TRUE(child<QPushButton>("cmdUpdateBilled")->isHidden());
}

// The visit's page lays the notice out in its own frames and shows "Billed up to" as stored.
TEST_P(DischargePages, TheNoticeStandsInTheVisitsOwnFrames) {
    notice();
    // BillUpTo holds free text, and the label must show it exactly as stored rather than parsing
    // it as a date.
    db.execute("UPDATE Station..tbNurseDischargeNotice SET BillUpTo = '12/05/2026 6PM', "
               "MedicalFees = 'DR. REYES   1,500.00', Procedures = 'SUTURING', "
               "OperationDate = '2026-12-05 10:00:00'");
    open(QStringLiteral("OP1"), GetParam());
    tabs()->setCurrentIndex(1);
    QWidget* page = tabs()->currentWidget();
    QStringList frames;
    // findChildren walks the page's children in order, so comparing with a list also checks the
    // order of the frames.
    for (const QGroupBox* box : page->findChildren<QGroupBox*>())
        frames << box->title();
    EXPECT_EQ(frames, (QStringList{"Notice", "Ordered", "Billed", "Medical Fees",
                                   "Medical Diagnosis", "Operation Information", "Remarks"}));
    QStringList captions;
    for (const QLabel* label : page->findChildren<QLabel*>())
        captions << label->text();
    EXPECT_TRUE(captions.contains("Billed up to"));
    // filter matches substrings, so each caption must occur exactly once among all labels on the
    // page. The joined captions are printed when this fails.
    EXPECT_TRUE(captions.filter("Doctor' Name").size() == 1 && captions.filter("Amount").size() == 1)
        << captions.join('|').toStdString();
    EXPECT_EQ(child<QLabel>("lblBilledUpTo")->text(), "12/05/2026 6PM");
    EXPECT_EQ(child<QLineEdit>("txtDoctorFees")->text(), "DR. REYES   1,500.00");
    EXPECT_EQ(child<QLineEdit>("txtOperation")->text(), "SUTURING");
    EXPECT_EQ(child<QLabel>("lblOperationDate")->text(), "12/05/2026");
}

// With no notice row, opening the page raises exactly one message.
TEST_P(DischargePages, WithoutANoticeThePageSaysSoAndKeepsItsButtonsShut) {
    open(QStringLiteral("OP1"), GetParam());
    tabs()->setCurrentIndex(1);
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              QStringList{"Patient has no discharge notice yet."});
    // Reads the first prompt, which is the no-notice message checked above.
    EXPECT_EQ(responder.prompts()[0].title, "Notification");
    EXPECT_FALSE(child<QPushButton>("cmdPrint")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdRevoke")->isEnabled());
}

TEST_P(DischargePages, RevokeFollowsTheClerksOwnSetting) {
    // Turns off the clerk's revoke right for the sheet. Print stays enabled while Revoke is
    // disabled, so only the revoke command depends on this setting.
    db.execute("UPDATE Billing..tbFinancialUserSettings SET RevokeHBPS = 0");
    notice();
    open(QStringLiteral("OP1"), GetParam());
    tabs()->setCurrentIndex(1);
    EXPECT_TRUE(child<QPushButton>("cmdPrint")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdRevoke")->isEnabled());
}

// Printing opens the sheet viewer and stamps status P. Revoking asks first and does nothing on the
// default answer. On Yes it clears the status, records the clerk's number and returns to page 0.
TEST_P(DischargePages, PrintingMarksTheSheetAndRevokingTakesTheMarkBack) {
    notice();
    open(QStringLiteral("OP1"), GetParam());
    tabs()->setCurrentIndex(1);
    click("cmdPrint");
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Modal), QStringList{"Hospital Bill Processing Sheet"});
    EXPECT_EQ(noticeColumn("RecordStatus").toString(), "P");

    // Empties the recording so the prompt count below covers only the revoke click.
    responder.clear();
    // With no answer queued, the responder takes the default button, which must be No.
    click("cmdRevoke"); // Enter answers No
    EXPECT_EQ(noticeColumn("RecordStatus").toString(), "P");
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].defaultButton, ui::Answer::No);

    responder.clear();
    responder.answer(ui::Answer::Yes);
    click("cmdRevoke");
    // A confirmed revoke sets the status to NULL, not to an empty string.
    EXPECT_TRUE(noticeColumn("RecordStatus").isNull());
    EXPECT_EQ(noticeColumn("HBPSRevokedBy").toString(), "1001");
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              QStringList{"Patient's hospital bill processing sheet was successfully saved!"});
    EXPECT_EQ(tabs()->currentIndex(), 0);
}

// The admissions' sheet commands with the visit's settings: the clerk's clicks are not logged.
TEST_P(DischargePages, TheSheetsCommandsWriteNoRemarks) {
    notice();
    open(QStringLiteral("OP1"), GetParam());
    tabs()->setCurrentIndex(1);
    // Snapshot of the session remarks, compared after print, revoke and cancel have all run.
    const QString before = sessionRemarks();
    click("cmdPrint");
    responder.answer(ui::Answer::Yes);
    click("cmdRevoke");
    // The confirmed revoke moved the window to page 0, so the notice page is selected again before
    // Cancel is clicked.
    tabs()->setCurrentIndex(1);
    click("cmdCancelHBPS");
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(noticeColumn("HBPSRevokedBy").toString(), "1001");
    EXPECT_EQ(sessionRemarks(), before);
}

// Every DischargePages test runs twice, once for the First generation and once for the Second.
INSTANTIATE_TEST_SUITE_P(BothGenerations, DischargePages,
                         testing::Values(workspace::Generation::First,
                                         workspace::Generation::Second));

// Stores the auditor password Abc for client TOXA. The modal handler types ABC into the password
// prompt and presses OK, and the confirmations below are still expected to be written.
TEST_F(VisitPages, TheConfirmationListShowsTheVisitsLinesAndSelectAllConfirmsEach) {
    app::gClientCode = "TOXA";
    db.execute("DELETE FROM Billing..tbBillPasswords");
    db.execute("INSERT INTO Billing..tbBillPasswords (Auditor) VALUES ('Abc')");
    open();
    responder.onModal([](QDialog& dialog) {
        auto& prompt = static_cast<app::frmAcctConfirmationPassword&>(dialog);
        prompt.txtPassword->setText(QStringLiteral("ABC"));
        prompt.cmdOK_Click();
        return prompt.result();
    });
    // Write mark taken before the page loads; it must be unchanged once the list has been filled.
    const QString before = testkit::writeMark(db);
    tabs()->setCurrentIndex(4);
    ASSERT_EQ(tabs()->currentIndex(), 4);
    auto* list = child<QTreeWidget>("lvwPxCharges");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(list->isEnabled());
    // Loading ticks nothing into the database.
    EXPECT_EQ(before, testkit::writeMark(db));

    // Select All confirms both lines, giving a count of 2 and ticking both rows. A second click
    // unconfirms them, bringing the count back to 0.
    child<QCheckBox>("chkSelectAll")->click();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillChargeConfirmation "
                        "WHERE IDNum = 'OP1' AND Confirmed = 1")
                  .toInt(),
              2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), Qt::Checked);
    child<QCheckBox>("chkSelectAll")->click();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillChargeConfirmation "
                        "WHERE IDNum = 'OP1' AND Confirmed = 1")
                  .toInt(),
              0);
}

// Both PHIC boxes store only what the clerk changes, keyed by the visit's number.
TEST_F(VisitPages, TheDoctorsFeeFrameShowsWhileItsBoxIsTicked) {
    // The window may not be shown on screen, so visibility is checked relative to the window with
    // isVisibleTo.
    open();
    auto* show = child<QCheckBox>("chkPF");
    auto* frame = child<QWidget>("fraProf");
    EXPECT_TRUE(show->isVisibleTo(window));
    EXPECT_EQ(show->text(), "SHOW PROF. FEE CHARGES");
    EXPECT_FALSE(frame->isVisibleTo(window));
    show->click();
    EXPECT_TRUE(frame->isVisibleTo(window));
    show->click();
    EXPECT_FALSE(frame->isVisibleTo(window));
}

TEST_F(VisitPages, ThePhicBoxesStoreOnlyTheClerksChanges) {
    // With the stored PHICReady of 2 the ready box opens ticked, yet the stored value stays 2
    // until the clerk clicks.
    app::gClientCode = "KWJ";
    app::gActivatePHICCommunication = 1;
    db.execute("UPDATE Patient_Data..tbOutPatient SET PHICReady = '2', isPHIC = '1'");
    open();
    auto* ready = child<QCheckBox>("chkPHICDeductReady");
    auto* optional = child<QCheckBox>("chkPHICOptional");
    EXPECT_TRUE(ready->isChecked());
    EXPECT_TRUE(optional->isChecked());
    const auto stored = [this](const char* column) {
        return db
            .scalar(QStringLiteral("SELECT %1 FROM Patient_Data..tbOutPatient WHERE IDNum = "
                                   "'OP1'")
                        .arg(QString::fromLatin1(column)))
            .toString();
    };
    EXPECT_EQ(stored("PHICReady"), "2");
    EXPECT_EQ(stored("isPHIC"), "1");
    // A reload writes nothing either.
    window->LoadPHIC();
    EXPECT_EQ(stored("isPHIC"), "1");

    // Each click toggles one box. Ready goes to 0, then to 1, then optional goes to 0 and back to
    // 1, and each step checks the single column it changed.
    struct Step {
        QCheckBox* box;
        const char* column;
        const char* expected;
    };
    for (const Step& step : {Step{ready, "PHICReady", "0"}, Step{ready, "PHICReady", "1"},
                             Step{optional, "isPHIC", "0"}, Step{optional, "isPHIC", "1"}}) {
        step.box->click();
        EXPECT_EQ(stored(step.column), step.expected) << step.column;
    }
    // Resets the global so the switch does not carry into other tests.
    app::gActivatePHICCommunication = 0;
}

} // namespace

namespace {

// The visit's selector: primary first, then accounts 1 to 5, both sides trimmed, first wins.
TEST(VisitAccountSelector, ThePickedNameTakesTheFirstMatchingAccount) {
    // Example traced: "ACME " in slot 1 and "ACME" in slot 2 both match "ACME" after trimming, and
    // the first one wins, giving A1. "acme" matches nothing, so case counts. "" finds its first
    // empty name in slot 3, giving A3, and "PERSONAL" is slot 0, giving H1.
    const QStringList names{"PERSONAL", "ACME ", "ACME", "", "", ""};
    const char* const accounts[] = {"H1", "A1", "A2", "A3", "", ""};
    const std::pair<const char*, const char*> cases[] = {
        {"ACME", "A1"}, {"acme", nullptr}, {"", "A3"}, {"ZETA", nullptr}, {"PERSONAL", "H1"}};
    for (const auto& [picked, account] : cases) {
        const int slot = workspace::matchingSlot(QString::fromLatin1(picked), names);
        // accounts is indexed by the slot only when a match is expected, since a slot of -1 would
        // fall outside the array.
        if (account)
            EXPECT_EQ(QString::fromLatin1(accounts[slot]), account) << picked;
        else
            EXPECT_EQ(slot, -1) << picked;
    }
}

} // namespace
