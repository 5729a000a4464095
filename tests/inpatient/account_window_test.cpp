/*
 * Drives the in-patient workspace shell through its close/open account page, bill close and
 * recall, HBPS printing and revoking, clearance slip and admission-clearance revoke, once for each
 * window generation named by the test parameter. Each test seeds the session database with testkit
 * helpers, calls open(), then acts through widgets or shell methods. It checks the audit remarks
 * one action appends to the session, the prompts the scripted responder captured, and rows read
 * back with SQL. A question with no queued answer gets the responder's default, which the tests
 * expect to leave things unchanged. TearDown resets the globals tests change so later tests start
 * clean.
 */
#include "app/lookups.h"
#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "app/window_registry.h"
#include "builders.h"
#include "components/current_user.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient_workspace.h"
#include "program_session.h"
#include "refused_call.h"
#include "report/frmReportViewervbModal.h"
#include "report/rendered_report.h"
#include "report/report_service.h"
#include "report/report_view.h"
#include "soa/frmBillClaimSlip.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The account page, closing and clearance of admission 100001 of patient H0001, in either
// generation of the workspace.
class AccountWorkspace : public testkit::ProgramSessionTest,
                         public testing::WithParamInterface<const char*> {
protected:
    // Every test starts from patient H0001 with admission 100001 and the report service
    // configured, so the print tests can render.
    void SetUp() override {
        ProgramSessionTest::SetUp();
        testkit::addPatient(db);
        testkit::addAdmission(db);
        // There is no WHERE clause, so every seeded patient row gets these Remarks; the
        // failed-save test compares against this value as the unsaved one.
        db.execute("UPDATE Patient_Data..tbPatient SET Remarks = 'FOR PHIC'");
        app::configureReportService();
    }
    // The QPointer is null once a test has destroyed the shell itself, so only a still-live shell
    // is deleted here; the globals cleared below are the ones the SMS, billing-number and
    // server-date tests set.
    void TearDown() override {
        if (window)
            delete window.data();
        report::service().settings().connection = nullptr;
        app::gAllowSendSMS = false;
        app::gAllowBillingNum = false;
        app::gServerDate.clear();
        ProgramSessionTest::TearDown();
    }

    // Opens the shell for the parameter's generation and finds the page. Both lookups are
    // asserted, so a helper that returns early leaves window or page unset.
    void open() {
        window = testkit::openInPatientShell(QString::fromLatin1(GetParam()),
                                             QStringLiteral("100001"), QStringLiteral("H0001"));
        ASSERT_TRUE(window);
        page = window->findChild<inpatient::CloseOpenAccountPage*>();
        ASSERT_TRUE(page);
        // A user without per-user settings has the pages disabled.
        for (int i = 0; i < window->SSTab1()->count(); ++i)
            window->SSTab1()->setTabEnabled(i, true);
        window->cmdRevoke()->setEnabled(true);
        // Prompts raised while opening are dropped so each test's textsOf() sees only its own
        // actions.
        responder.clear();
    }

    // The audit remarks written by what `action` does.
    template <typename F> QString remarksOf(F action) {
        // Relies on the session remarks only ever being appended. For example, "A;" before and
        // "A;B;" after yields "B;".
        const QString before = sessionRemarks();
        action();
        return sessionRemarks().mid(before.size());
    }

    QString text(const char* name) {
        // Header fields are line edits in some places and labels in others, so the line edit is
        // tried first and the label is the fallback.
        if (auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return edit->text();
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    void click(const char* name) {
        window->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    QVariant patient(const char* column) {
        // No WHERE clause is needed because SetUp seeds a single patient row.
        return db.scalar(QStringLiteral("SELECT %1 FROM Patient_Data..tbPatient")
                             .arg(QString::fromLatin1(column)));
    }
    void notice(const QVariant& status) {
        // A null QVariant inserts a NULL RecordStatus. The tests use "P", "S", lowercase "p" and
        // NULL to reach the close's different refusals.
        db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, RecordStatus) "
                   "VALUES ('100001', ?)",
                   {status});
    }
    QStringList textsOf(ui::Prompt::Kind kind) const {
        QStringList texts;
        for (const auto& p : responder.prompts())
            if (p.kind == kind)
                texts << (kind == ui::Prompt::Kind::Modal ? p.title : p.text);
        return texts;
    }
    void setSilently(QCheckBox* box, bool ticked) {
        // Blocking signals lets a test set a starting state without running the page's click
        // handlers, which would tick other boxes and write remarks.
        const QSignalBlocker quiet(box);
        box->setChecked(ticked);
    }

    ui::ScriptedResponder responder;
    // Only the parameter value "frmInPatientV1" counts as the first generation; tests use this
    // where the two generations differ.
    bool firstGeneration() const { return QLatin1String(GetParam()) == "frmInPatientV1"; }

    QPointer<inpatient::InPatientShell> window;
    inpatient::CloseOpenAccountPage* page = nullptr;
};

// Remark names of the 34 cost-centre boxes, in the same order as page->costCentres. The cash-basis
// cases expect the remarks in this order.
const char* const kCascade[] = {"Pharmacy",  "Laboratory",   "Xray",
                                "Rehab Med", "CS",           "Ultra",
                                "CT Scan",   "RTS",          "Delivery Room",
                                "Nursery",   "ICU",          "Dietary",
                                "ER",        "Nuclear",      "Audio",
                                "Heart",     "Hemodialysis", "Mammo",
                                "Endo",      "3D",           "Branchy",
                                "Chemo",     "Linac",        "ECG",
                                "PICU",      "OR",           "Minor OR",
                                "Radiation", "MRI",          "Center for Women",
                                "CCU",       "Eye Center",   "Nursing Station",
                                "Oxygen"};

// Builds the expected remarks for boxes from index `from` through 33, one "Click <name> Checkbox.#
// 100001;" each. For example, from = 32 gives the Nursing Station remark followed by the Oxygen
// remark. The bound 34 must stay equal to kCascade's length.
QString cascadeRemarks(int from) {
    QString remarks;
    for (int i = from; i < 34; ++i)
        remarks +=
            QStringLiteral("Click %1 Checkbox.# 100001;").arg(QString::fromLatin1(kCascade[i]));
    return remarks;
}

TEST_P(AccountWorkspace, CashBasisSetsEveryCostCentreAndLogsEachChange) {
    open();
    const QString cash = QStringLiteral("Click Cash Basis on All Cost Centers.# 100001;");
    // Turning cash basis on unticks every centre, and turning it off ticks every centre. Only
    // boxes whose state actually changes write a remark, and the cash-basis remark comes last.
    const struct {
        int ticked; // the first n cost centres start ticked
        bool cashFrom;
        QString remarks;
        bool allTicked;
    } cases[] = {
        {34, false, cascadeRemarks(0) + cash, false},
        {0, false, cash, false},
        {3, true, cascadeRemarks(3) + cash, true},
    };
    // Case three starts with boxes 0 to 2 ticked and cash basis on. The click ticks boxes 3 to 33,
    // so only those 31 are logged, and it ends with all 34 ticked.
    for (const auto& c : cases) {
        setSilently(page->chkCashBasis, c.cashFrom);
        for (int i = 0; i < 34; ++i)
            setSilently(page->costCentres[i], i < c.ticked);
        EXPECT_EQ(remarksOf([&] { page->chkCashBasis->click(); }), c.remarks) << c.ticked;
        for (QCheckBox* box : page->costCentres)
            EXPECT_EQ(box->isChecked(), c.allTicked) << box->objectName().toStdString();
    }
    // The promissory-note and optional boxes are not cost centres.
    EXPECT_FALSE(page->chkPromisory->isChecked());
}

TEST_P(AccountWorkspace, EnteringThePageWritesOnlyItsRemarkAndTheExcludePhicEcho) {
    db.execute("UPDATE Patient_Data..tbPatient SET CashBasis = 1, OkeyPH = 1, okeylab = 1, "
               "isPHIC = 2");
    db.execute("INSERT INTO Billing..tbBillCreditStatus (IDNum, okeyDR, OkeyOX, "
               "WithPromisoryNote) VALUES ('100001', 1, 1, 1)");
    open();
    // One string covers Remarks and two flags, so a single comparison shows that entering the page
    // rewrote none of them.
    const auto snapshot = [this] {
        return db.query("SELECT * FROM Patient_Data..tbPatient").text("Remarks") + "|" +
               patient("CashBasis").toString() + patient("okeylab").toString();
    };
    const QString before = snapshot();
    bool opened = false;
    // OpenPage returns whether the page may be shown; here the default user has the right.
    EXPECT_EQ(remarksOf([&] { opened = page->OpenPage(); }),
              QStringLiteral("Click Close/Open Account Tab;"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(snapshot(), before);
    // The Exclude PHIC tick changed from unticked to the stored yes, which it writes back.
    EXPECT_EQ(patient("isPHIC").toInt(), 1);
    // The ticks are loaded from the stored flags: OkeyPH, okeylab and CashBasis on tbPatient, and
    // okeyDR, OkeyOX and WithPromisoryNote on tbBillCreditStatus; chkXR has no stored yes and
    // stays clear.
    EXPECT_TRUE(page->chkCashBasis->isChecked());
    EXPECT_TRUE(page->box("chkPH")->isChecked());
    EXPECT_TRUE(page->box("chkLB")->isChecked());
    EXPECT_TRUE(page->box("chkDR")->isChecked());
    EXPECT_TRUE(page->box("chkOxygen")->isChecked());
    EXPECT_FALSE(page->box("chkXR")->isChecked());
    EXPECT_TRUE(page->chkPromisory->isChecked());
    EXPECT_TRUE(page->chkPHICOptional->isChecked());
    EXPECT_EQ(page->txtRemark->text(), "FOR PHIC");
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_P(AccountWorkspace, AUserWithoutTheRightIsTurnedAway) {
    // 'BDF' lacks the account right. The log-in happens before open() so the shell sees this user.
    db.execute("UPDATE Billing..tbBilling_Users SET UserRights = 'BDF'");
    ASSERT_TRUE(app::gCurrentUser->LogIn("1001", "billing"));
    open();
    page->txtRemark->setText("typed");
    EXPECT_FALSE(page->OpenPage());
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              QStringList({"Sorry you are not allowed to open/close patient's account!"}));
    // The refused page is not reloaded, so text the user typed survives.
    EXPECT_EQ(page->txtRemark->text(), "typed");
}

TEST_P(AccountWorkspace, SaveStoresThePageAndTheWorkspaceKeepsIt) {
    db.execute("UPDATE Patient_Data..tbPatient SET okeylab = 1, OkeyPH = 1");
    open();
    ASSERT_TRUE(page->OpenPage());
    // Every centre is ticked and then chkLB is cleared, so the save stores okeylab 0 and, because
    // not all centres are ticked, CashBasis 1.
    for (QCheckBox* box : page->costCentres)
        box->setChecked(true);
    page->box("chkLB")->setChecked(false);
    // The credit limit in the remark is check plus LOA: 1,000 + 50.50 = 1,050.50.
    page->txtCheck->setText("1,000");
    page->txtLOA->setText("50.50");
    page->txtRemark->setText("patient's");
    page->txtApproved[0]->setText("O'NEIL");
    responder.answer(ui::Answer::Yes);
    const QString remarks = remarksOf([&] { click("cmdSave"); });
    EXPECT_TRUE(remarks.startsWith(
        "Click Save(Close/Open Account Tab) ; Remarks: patient's; Credit limit: 1,050.50;"))
        << remarks.toStdString() << responder.texts().join('|').toStdString();
    // Only Remarks is named because it is the only field whose change asks first; the Yes queued
    // above lets the save go on.
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Question),
              QStringList({"You are about to make changes in (Remarks). Do you want to proceed "
                           "with the changes?"}));
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message), QStringList({"Data successfully saved!"}));
    EXPECT_EQ(patient("okeylab").toInt(), 0);
    EXPECT_EQ(patient("OkeyPH").toInt(), 1);
    EXPECT_EQ(patient("CashBasis").toInt(), 1);
    // The patient row stores the apostrophe as a backtick, while ApprovedBy and the workspace
    // state keep the text as typed.
    EXPECT_EQ(patient("Remarks").toString(), "patient`s");
    const db::Recordset credit = db.query("SELECT * FROM Billing..tbBillCreditStatus");
    EXPECT_EQ(credit.number("CheckAmount"), 1000);
    EXPECT_EQ(credit.number("LOAAmount"), 50.5);
    EXPECT_EQ(credit.number("CreditLimit"), 1050.5);
    // OkeyOX comes from chkOxygen, one of the centres ticked above.
    EXPECT_EQ(credit.integer("OkeyOX"), 1);
    EXPECT_EQ(credit.text("ApprovedBy"), "O'NEIL");
    EXPECT_EQ(window->state().AdmissionRemarks, "patient's");
    EXPECT_FALSE(window->state().Flags.okeylab);
    EXPECT_TRUE(window->state().Flags.AdmissionCashBasis);

    // Saved again after entering the page anew: no question, and with every centre ticked
    // cash basis goes off.
    ASSERT_TRUE(page->OpenPage());
    // Re-entering reloads the boxes from the database, which proves the untick was stored.
    EXPECT_FALSE(page->box("chkLB")->isChecked());
    page->box("chkLB")->setChecked(true);
    responder.clear();
    // The remark is unchanged this time, so no question is asked. With all 34 centres ticked,
    // CashBasis is stored as 0.
    click("cmdSave");
    EXPECT_TRUE(textsOf(ui::Prompt::Kind::Question).isEmpty());
    EXPECT_EQ(patient("CashBasis").toInt(), 0);
}

TEST_P(AccountWorkspace, AFailedSaveLeavesTheDatabaseAndTheWorkspaceAsTheyWere) {
    db.execute("UPDATE Patient_Data..tbPatient SET okeylab = 1");
    open();
    ASSERT_TRUE(page->OpenPage());
    // Dropping the credit-status table makes a later write of the save fail after the patient
    // row's changes have been issued.
    db.execute("DROP TABLE Billing..tbBillCreditStatus");
    page->box("chkLB")->setChecked(false);
    page->txtRemark->setText("changed");
    responder.answer(ui::Answer::Yes);
    click("cmdSave");
    ASSERT_EQ(textsOf(ui::Prompt::Kind::Message).size(), 1);
    EXPECT_NE(textsOf(ui::Prompt::Kind::Message)[0], "Data successfully saved!");
    // Both the patient row and the workspace's cached state must keep their old values, so the
    // save's writes and the state update stand or fall together.
    EXPECT_EQ(patient("okeylab").toInt(), 1);
    EXPECT_EQ(patient("Remarks").toString(), "FOR PHIC");
    EXPECT_TRUE(window->state().Flags.okeylab);
    EXPECT_EQ(window->state().AdmissionRemarks, "FOR PHIC");
}

TEST_P(AccountWorkspace, ACreditLimitThatIsNoNumberIsRefusedBeforeAnythingIsWritten) {
    open();
    ASSERT_TRUE(page->OpenPage());
    // The validation runs before any write, so the chkPH tick made next must not reach OkeyPH and
    // no credit-status row is created.
    page->txtCreditLimit->setText("12abc");
    page->box("chkPH")->setChecked(true);
    click("cmdSave");
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              QStringList({"Please enter a valid amount in Credit Limit."}));
    EXPECT_EQ(patient("OkeyPH").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillCreditStatus").toInt(), 0);
}

TEST_P(AccountWorkspace, CloseAndRecallTheBill) {
    // A "P" notice is what lets the close go ahead.
    notice(QStringLiteral("P"));
    open();
    // The first call closes because BillingDate is empty. Closing also turns cash basis on, which
    // cascades through the cost centres, so its remark comes last.
    QString remarks = remarksOf([&] { window->CloseOrRecallBill(); });
    EXPECT_TRUE(remarks.startsWith("Patient Account Closed.# 100001;")) << remarks.toStdString();
    EXPECT_TRUE(remarks.endsWith("Click Cash Basis on All Cost Centers.# 100001;"));
    EXPECT_FALSE(patient("BillingDate").isNull());
    EXPECT_FALSE(text("txtBillingDate").isEmpty());
    // Caption 3 swaps between "Discharge (Close Bill)" and "Recall" to show what the next call
    // will do.
    EXPECT_EQ(text("lblDischarge_3"), "Recall");
    // The close made the user the billing clerk: the header names the user at once.
    EXPECT_FALSE(text("txtBillingClerk").isEmpty());
    EXPECT_EQ(text("txtBillingClerk"), app::GetClerkName(app::gCurrentUser->employeecode()));
    EXPECT_TRUE(page->chkCashBasis->isChecked());
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              QStringList({"The patient's financial account has been closed."}));

    responder.clear();
    // The second call on a closed bill recalls it: it clears BillingDate and the header field,
    // restores the caption, and writes a single remark.
    remarks = remarksOf([&] { window->CloseOrRecallBill(); });
    EXPECT_EQ(remarks, "Patient Account Re-open.# 100001;");
    EXPECT_TRUE(patient("BillingDate").isNull());
    EXPECT_EQ(text("txtBillingDate"), "");
    EXPECT_EQ(text("lblDischarge_3"), "Discharge (Close Bill)");
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              QStringList({"The patient's financial account has been opened."}));
}

TEST_P(AccountWorkspace, TheNoticeAndTheDischargeStopTheCloseAndTheRecall) {
    open();
    // With no notice row, and then with status "S", both calls are refused; open() below clears
    // those prompts.
    window->CloseOrRecallBill();
    notice(QStringLiteral("S"));
    window->CloseOrRecallBill();
    db.execute("UPDATE Station..tbNurseDischargeNotice SET RecordStatus = 'P'");
    // Once DcrDate is set the patient counts as discharged, even though the notice now allows a
    // close.
    db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-12-05 10:00:00', "
               "DcrDate = '2026-12-05 11:00:00'");
    // The shell is reopened so that it reloads the billing and discharge dates written directly to
    // the database.
    window->close();
    open();
    const QString remarks = remarksOf([&] { window->CloseOrRecallBill(); });
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              QStringList({"The patient was already discharged."}));
    EXPECT_EQ(remarks, "");
    // A refused recall must leave BillingDate exactly as it was and write no remark.
    EXPECT_EQ(patient("BillingDate").toString(), "2026-12-05 10:00:00");
}

TEST_P(AccountWorkspace, RefusalsBeforeTheHBPSIsPrinted) {
    open();
    window->CloseOrRecallBill();
    // The first call has no notice row and gets the nurse message. The lowercase "p" then gets the
    // HBPS message, so only an uppercase "P" counts as printed.
    notice(QStringLiteral("p"));
    window->CloseOrRecallBill();
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              QStringList({"Patient is not yet Discharged by Nurse.\nPlease follow up the Nurse "
                           "to clear the patient.",
                           "Patient HBPS is not yet printed.\nPlease process patient discharge "
                           "order before proceeding."}));
    EXPECT_TRUE(patient("BillingDate").isNull());
}

TEST_P(AccountWorkspace, APrintedSheetLetsTheBillCloseAndARevokedOneDoesNot) {
    // The NULL status means the HBPS has not been printed yet.
    notice(QVariant());
    open();
    // Printing shows the sheet as a modal and marks the notice "P".
    click("cmdPrint");
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Modal), QStringList({"Hospital Bill Processing Sheet"}));
    EXPECT_EQ(db.scalar("SELECT RecordStatus FROM Station..tbNurseDischargeNotice").toString(),
              "P");

    click("cmdRevoke"); // Enter keeps the sheet
    EXPECT_EQ(db.scalar("SELECT RecordStatus FROM Station..tbNurseDischargeNotice").toString(),
              "P");
    responder.answer(ui::Answer::Yes);
    // With Yes, the revoke clears the status and records the revoking user's code.
    click("cmdRevoke");
    EXPECT_TRUE(db.scalar("SELECT RecordStatus FROM Station..tbNurseDischargeNotice").isNull());
    EXPECT_EQ(db.scalar("SELECT HBPSRevokedBy FROM Station..tbNurseDischargeNotice").toString(),
              "1001");
    responder.clear();
    window->CloseOrRecallBill();
    EXPECT_TRUE(textsOf(ui::Prompt::Kind::Message)[0].startsWith("Patient HBPS is not yet"));
    EXPECT_TRUE(patient("BillingDate").isNull());

    // Printing again restores "P", so the same close that was just refused now succeeds.
    click("cmdPrint");
    window->CloseOrRecallBill();
    EXPECT_FALSE(patient("BillingDate").isNull());
}

TEST_P(AccountWorkspace, ASheetWhoseTemplateIsMissingIsNotMarkedPrinted) {
    notice(QVariant());
    // The shipped report folder is pointed at an empty temporary directory, so the sheet's
    // template cannot be found.
    QTemporaryDir empty;
    report::service().settings().shippedFolder = empty.path();
    open();
    click("cmdPrint");
    EXPECT_TRUE(db.scalar("SELECT RecordStatus FROM Station..tbNurseDischargeNotice").isNull());
    EXPECT_TRUE(textsOf(ui::Prompt::Kind::Modal).isEmpty());
    // The single prompt is the failure message; no viewer opens and the status stays NULL.
    EXPECT_EQ(responder.prompts().size(), 1);
}

TEST_P(AccountWorkspace, TheClearanceSlipTakesTheNextCertificateNumber) {
    db.execute("INSERT INTO Billing..tbParsLastCertNum (CertNum) VALUES (123)");
    open();
    QString certificate;
    // Reads the certificate cell, cell 1 of the first line of the first section, from the viewer
    // the slip opens. QList::value returns an empty default for a missing index, so a different
    // layout fails the comparison instead of crashing. Rejected closes the modal without user
    // input.
    responder.onModal([&](QDialog& dialog) {
        if (auto* viewer = qobject_cast<report::frmReportViewervbModal*>(&dialog))
            certificate =
                viewer->CRViewer1->report().sections.value(0).lines.value(0).cells.value(1).text;
        return int(QDialog::Rejected);
    });
    click("cmdClearanceSlip");
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Modal), QStringList({"Clearance Slip"}));
    // The stored counter 123 is incremented to 124 before printing, and 124 is the number printed.
    EXPECT_EQ(db.scalar("SELECT CertNum FROM Billing..tbParsLastCertNum").toInt(), 124);
    // The first generation prints the number after a blank.
    EXPECT_EQ(certificate, firstGeneration() ? " 124" : "124");
}

TEST_P(AccountWorkspace, RevokingTheAdmissionClearance) {
    // addCharge leaves the P 500.00 balance that blocks the revoke.
    testkit::addCharge(db);
    open();
    responder.answer(ui::Answer::Yes);
    window->RevokeAdmissionClearance();
    ASSERT_FALSE(textsOf(ui::Prompt::Kind::Message).isEmpty());
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message).last(),
              "Patient still has a balance of P 500.00.\nYou cannot revoke the admission of this "
              "patient.");
    // With the charges deleted the balance is zero. The next call has no queued answer, so the
    // question gets the default.
    db.execute("DELETE FROM Billing..tbBillDailyBill");
    responder.clear();
    window->RevokeAdmissionClearance(); // Enter keeps the clearance
    EXPECT_NE(patient("ClearanceRemarks").toString(), "OKEYNA100001 1001");
    responder.clear();
    responder.answer(ui::Answer::Yes);
    // A successful revoke writes no audit remark; it stores the ClearanceRemarks value checked
    // below and says so.
    const QString remarks = remarksOf([&] { window->RevokeAdmissionClearance(); });
    EXPECT_EQ(remarks, "");
    EXPECT_EQ(patient("ClearanceRemarks").toString(), "OKEYNA100001 1001");
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              QStringList({"Admission clearance was revoked."}));
    responder.clear();
    responder.answer(ui::Answer::Yes);
    // A second revoke is refused and names the user code held in the stored marker.
    window->RevokeAdmissionClearance();
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              QStringList({"The patient's admission has already been revoked by 1001."}));
}

TEST_P(AccountWorkspace, ZumaAsksAboutABalanceAndClosesThroughTheDischarge) {
    app::gClientCode = "ZUMA";
    // The header's billing date comes from gServerDate, so the expected text below is its date
    // part.
    app::gServerDate = "12/12/2026 8:00:00 AM";
    testkit::addCharge(db);
    notice(QStringLiteral("P"));
    open();
    // For this client a balance asks a question instead of refusing; No leaves the bill open with
    // no remark.
    responder.answer(ui::Answer::No);
    EXPECT_EQ(remarksOf([&] { window->CloseOrRecallBill(); }), "");
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Question),
              QStringList({"The patient still has a balance of P 500.00.\nDo you still want to "
                           "close the patient's bill?"}));
    EXPECT_TRUE(patient("BillingDate").isNull());

    responder.answer(ui::Answer::Yes);
    const QString remarks = remarksOf([&] { window->CloseOrRecallBill(); });
    EXPECT_TRUE(remarks.startsWith("Patient Account Closed.# 100001;"));
    EXPECT_FALSE(patient("BillingDate").isNull());
    // The closing user's code is stored as BillingClerk.
    EXPECT_EQ(patient("BillingClerk").toString(), "1001");
    EXPECT_EQ(text("txtBillingDate"), "12/12/2026");
    EXPECT_EQ(text("lblDischarge_3"), "Recall");
}

// The discharge procedure fails once inside the ZUMA close's transaction: as in every close, a
// save met at the same moment or a lost session runs the close again, and a refusal is told.
TEST_P(AccountWorkspace, ZumaTellsOrRunsAgainADischargeTheDatabaseRefused) {
    const struct {
        db::DbError::Kind kind;
        const char* said;
        bool closed;
    } cases[] = {
        {db::DbError::Kind::Conflict, "The patient's financial account has been closed.", true},
        {db::DbError::Kind::Lost, "The patient's financial account has been closed.", true},
        {db::DbError::Kind::General, "Admission refused.", false},
    };
    app::gClientCode = "ZUMA";
    notice(QStringLiteral("P"));
    open();
    for (const auto& c : cases) {
        // Each case reopens the bill in both the database and the header field, so every close
        // starts from an open account.
        db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = NULL");
        window->findChild<QLineEdit*>(QStringLiteral("txtBillingDate"))->clear();
        responder.clear();
        {
            // The refusal is active only inside this scope. ui::guarded keeps an error that
            // escapes the close from ending the test, so the prompt it raises is still checked.
            const testkit::RefusedCall refused(
                QStringLiteral("BILLING..sp_billing_discharge_Inpatient"), 1,
                QStringLiteral("Admission refused."), c.kind);
            ui::guarded([&] { window->CloseOrRecallBill(); });
        }
        // A conflict or lost session ends in the normal closed message, because the rerun
        // succeeds. The general error shows the database's own text and leaves BillingDate empty.
        EXPECT_EQ(responder.texts(), QStringList({c.said})) << c.said;
        EXPECT_EQ(!patient("BillingDate").isNull(), c.closed) << c.said;
    }
}

TEST_P(AccountWorkspace, ACloseTextsThePatientNumbersTheAdmissionAndKeepsTheClerk) {
    app::gClientCode = "TOXA";
    app::gAllowSendSMS = true;
    app::gAllowBillingNum = true;
    db.execute("UPDATE Patient_Data..tbMaster SET CellNum = '09171234567'");
    // The IPD counter starts at 124, so the close issues 125.
    db.execute("INSERT INTO Patient_Data..PxControlNum (IPD, OPD) VALUES (124, 0)");
    notice(QStringLiteral("P"));
    open();
    window->CloseOrRecallBill();
    // The control number is "IPD", the current year and month, and the counter padded to six
    // digits; 125 becomes "000125".
    const QString number =
        "IPD" + QDate::currentDate().toString("yyyyMM") + QStringLiteral("000125");
    EXPECT_EQ(patient("ControlNum").toString(), number);
    EXPECT_EQ(text("lblControlNum"), number);
    EXPECT_EQ(patient("IsSendSMS").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT CellNum FROM Patient_Data..tbSMSOutbox").toString(), "09171234567");
    EXPECT_EQ(patient("BillingNum").toInt(), 1);
    // For this client the close leaves the statement user empty.
    EXPECT_TRUE(patient("SOAUserName").isNull());

    // Recalled and closed again: one text, one control and one billing number.
    window->CloseOrRecallBill();
    window->CloseOrRecallBill();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Patient_Data..tbSMSOutbox").toInt(), 1);
    EXPECT_EQ(patient("ControlNum").toString(), number);
    EXPECT_EQ(patient("BillingNum").toInt(), 1);
}

TEST_P(AccountWorkspace, RavoKeepsTheClosingClerkAsStatementUser) {
    app::gClientCode = "RAVO";
    // The doubled quote is SQL escaping; the stored name has a single apostrophe. The user logs in
    // again so the session picks up the changed name.
    db.execute("UPDATE Billing..tbBilling_Users SET EmployeeName = 'MA. O''HARA'");
    ASSERT_TRUE(app::gCurrentUser->LogIn("1001", "billing"));
    notice(QStringLiteral("P"));
    open();
    window->CloseOrRecallBill();
    EXPECT_EQ(patient("SOAUserName").toString(), "MA. O'HARA");
}

TEST_P(AccountWorkspace, AmountBoxesTakeNumberKeysAndSumTheCreditLimit) {
    db.execute("UPDATE Patient_Data..tbPatient SET Creditline = 200");
    open();
    // A stored Creditline of 200 is shown with two decimals on entry.
    EXPECT_EQ(page->txtCreditLimit->text(), "200.00");
    // Letters and spaces are refused while digits and the comma are kept, so "1a,0 00" becomes
    // "1,000".
    QTest::keyClicks(page->txtCheck, "1a,0 00");
    EXPECT_EQ(page->txtCheck->text(), "1,000");
    // The 999 typed here is replaced when the LOA changes. The limit becomes 1,000 + 50.50 plus
    // the 200 shown on entry, which is 1,250.50.
    page->txtCreditLimit->setText("999");
    QTest::keyClicks(page->txtLOA, "50.50");
    EXPECT_EQ(page->txtCreditLimit->text(), "1,250.50");
    QTest::keyClick(page->txtLOA, Qt::Key_Backspace);
    EXPECT_EQ(page->txtLOA->text(), "50.5");
    // Setting the card amount recomputes the limit as well: 1,250.50 + 1,000 = 2,250.50.
    page->txtCard->setText("1,000");
    EXPECT_EQ(page->txtCreditLimit->text(), "2,250.50");

    // Only the first generation shows a message for a key pressed on a centre box.
    QTest::keyClick(page->box("chkLB"), Qt::Key_Space);
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              firstGeneration() ? QStringList({"keypress"}) : QStringList());
}

TEST_P(AccountWorkspace, AnLOADateBeforeTheAdmissionIsWarnedAndKept) {
    open();
    // The check runs on lost focus, which the test calls directly. The date is warned about but
    // not reset.
    page->dtpLOADate->setDate(QDate(2026, 11, 30));
    page->dtpLOADate_LostFocus();
    EXPECT_EQ(textsOf(ui::Prompt::Kind::Message),
              QStringList({"Invalid LOA Date. It should be greater than Admission Date."}));
    EXPECT_EQ(page->dtpLOADate->date(), QDate(2026, 11, 30));
    responder.clear();
    // One day later raises no prompt.
    page->dtpLOADate->setDate(QDate(2026, 12, 1));
    page->dtpLOADate_LostFocus();
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_P(AccountWorkspace, ActionButtonsTwoAndThreeRevokeAndClose) {
    notice(QStringLiteral("P"));
    open();
    // No answers the revoke question that button 2 raises, so nothing is revoked. The buttons are
    // enabled first because the workspace may start with them disabled.
    responder.answer(ui::Answer::No);
    window->findChild<QWidget*>("cmdOption_2")->setEnabled(true);
    QTest::mouseClick(window->findChild<QWidget*>("cmdOption_2"), Qt::LeftButton);
    EXPECT_EQ(
        textsOf(ui::Prompt::Kind::Question),
        QStringList({"Are you sure you want to revoke the patient's \nadmission clearance ?"}));
    window->findChild<QWidget*>("cmdOption_3")->setEnabled(true);
    // With the "P" notice, button 3 closes the bill.
    QTest::mouseClick(window->findChild<QWidget*>("cmdOption_3"), Qt::LeftButton);
    EXPECT_FALSE(patient("BillingDate").isNull());
}

TEST_P(AccountWorkspace, CancelButtonsLogAndGoBackToTheSummary) {
    notice(QStringLiteral("P"));
    open();
    // Each cancel writes its page's own remark, spelled as the page writes it, and returns to the
    // summary page 0.
    window->SelectPage(1);
    EXPECT_EQ(remarksOf([&] { click("cmdcancelClearanceslip"); }), "Click Cancel (Clearance Tab);");
    EXPECT_EQ(window->SSTab1()->currentIndex(), 0);
    window->SelectPage(3);
    EXPECT_EQ(remarksOf([&] { click("cmdCancelHBPS"); }), "Click Cancel (HPBS Tab);");
    EXPECT_EQ(window->SSTab1()->currentIndex(), 0);
    window->SelectPage(4);
    EXPECT_EQ(remarksOf([&] { click("cmdCancel2"); }), "Click Cancel (Close/Open Account Tab);");
    EXPECT_EQ(window->SSTab1()->currentIndex(), 0);
    window->SelectPage(1);
    // The save-time button writes no remark but stores the billing start time on the notice before
    // returning to page 0.
    EXPECT_EQ(remarksOf([&] { click("cmdSaveTime"); }), "");
    EXPECT_FALSE(
        db.scalar("SELECT BillingStartTime FROM Station..tbNurseDischargeNotice").isNull());
    EXPECT_EQ(window->SSTab1()->currentIndex(), 0);
}

TEST_P(AccountWorkspace, ZumaClosesNoVisitNumber) {
    app::gClientCode = "ZUMA";
    open();
    const QString before = sessionRemarks();
    // This visit number is not the open admission, so CloseBill returns false without writing,
    // logging or prompting.
    EXPECT_FALSE(
        window->CloseBill(QStringLiteral("12345B"), QString(), QString(), QStringLiteral("H0001")));
    EXPECT_TRUE(patient("BillingDate").isNull());
    EXPECT_EQ(sessionRemarks(), before);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_P(AccountWorkspace, TickingTheClaimSlipBoxOpensTheSlipWhoseCloseUnticksIt) {
    // Registers the claim-slip window under its form name so the workspace can open it; the
    // factory returns the shared instance fetched again below.
    app::windows().addWindow(QStringLiteral("frmBillClaimSlip"), [](QWidget* parent) {
        return soa::frmBillClaimSlip::sharedInstance(parent);
    });
    open();
    auto* box = window->findChild<QCheckBox*>(QStringLiteral("chkClaimBillSlip"));
    // Ticking the box opens the slip for admission 100001 without a prompt.
    box->setChecked(true);
    EXPECT_TRUE(responder.prompts().isEmpty()) << responder.texts().join('|').toStdString();
    soa::frmBillClaimSlip* slip = soa::frmBillClaimSlip::sharedInstance(nullptr);
    EXPECT_TRUE(slip->isVisible());
    EXPECT_EQ(slip->property("IDNum").toString(), "100001");
    // Closing the slip clears the workspace's box, so the tick tracks whether a slip is open.
    slip->cmdClose_Click();
    EXPECT_FALSE(box->isChecked());
}

// Every TEST_P above runs once with the first generation and once with the second.
INSTANTIATE_TEST_SUITE_P(BothGenerations, AccountWorkspace,
                         testing::Values("frmInPatientV1", "frmInPatient"));

} // namespace
