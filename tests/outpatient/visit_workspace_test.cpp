/*
 * Drives the outpatient billing workspace on a seeded visit OP1 and checks what it shows and what
 * it stores. Checked are the header, the charge and payment lists with totals built from hospital
 * charges, PHIC coverage, a doctor's fee and a payment, the company slots, and the answers to fee
 * edits, credit-limit entry, function keys, tab changes and closing. SetUp fills lookup tables and
 * the visit, so every test starts from the same totals. Helpers reach widgets through real focus
 * and key events, and changes() takes a write mark of the session so a test can show that an
 * action stored nothing. A parameterised subclass reuses the fixture to tabulate when the company
 * statement button shows.
 */
#include "app/frmAcctConfirmationPassword.h"
#include "app/session.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "db/statement_observer.h"
#include "open_visit.h"
#include "shown_boxes.h"
#include "staging.h"
#include "stopped_session.h"
#include "ui/tally_grid.h"
#include "workspace/admission_header.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <optional>

namespace {

// Visit OP1 of the HMO ACME: a laboratory line, a department wholly covered by PHIC, a
// doctor's fee, a payment.
class VisitWorkspace : public testkit::OpenVisitTest {
protected:
    void SetUp() override {
        OpenVisitTest::SetUp();
        // Class 'H' gives company A001 its HMO class; B002 points at a class 'C' with no row here
        // and is only used as the second company of a split bill.
        db.execute("INSERT INTO Build_File..tbCoBusinessClass (Code, Description) "
                   "VALUES ('H', 'HMO')");
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Class) VALUES "
                   "('A001', 'ACME', 'H'), ('B002', 'BETA TRADING', 'C')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, MiddleName, LastName) "
                   "VALUES ('D1', 'ANA', 'LIM', 'REYES')");
        // DrCr separates debits ('D'), the doctor's fee ('P') and credits ('C'); the fee line
        // below is posted with 'P' so it lands in the fee grid, not the charge list.
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('XR', 'X-RAY', 'D', 'X'), "
                   "('MD', 'DOCTOR''S FEE', 'P', 'F'), ('PY', 'PAYMENT', 'C', 'P')");
        db.execute("UPDATE Patient_Data..tbOutPatient SET AccountNum = 'A001', "
                   "AttendingDr1 = 'D1', CreditLine = 1234.5, AdmDate = '2026-12-01 14:05:00' "
                   "WHERE IDNum = 'OP1'");
        db.execute("UPDATE Patient_Data..tbMaster SET HouseStreet = ' 12 Rizal St ', "
                   "Barangay = 'Brgy 1'");
        // Each call posts one line on OP1 and bumps `lines`, so the reference numbers come out as
        // CS1, CS2 and CS3 in call order.
        const auto line = [this](const char* revenue, double amount, const char* item,
                                 const char* drCr) {
            testkit::addCharge(db, {.idNum = "OP1",
                                    .revenueId = QString::fromLatin1(revenue),
                                    .itemId = QString::fromLatin1(item),
                                    .refNum = QStringLiteral("CS%1").arg(++lines),
                                    .amount = base::Money::fromDouble(amount),
                                    .drCr = QString::fromLatin1(drCr)});
        };
        line("LB", 5000, "CBC", "D");
        line("XR", 2000, "CHEST", "D");
        line("MD", 1500, "D1", "P");
        // PHIC covers 1,000 of the 5,000 laboratory charge and all 2,000 of the X-ray, which is
        // why the X-ray department drops out of the charge list.
        db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) VALUES "
                   "('OP1', 'LB', 1000), ('OP1', 'XR', 2000)");
        // PHIC covers 500 of the doctor's 1,500 fee, leaving an excess fee of 1,000.
        db.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) VALUES "
                   "('OP1', 'D1', 500)");
        testkit::addPayment(
            db, {.idNum = "OP1", .orNumber = "OR-1", .amount = base::Money::fromDouble(2500)});
    }

    QString text(const char* name) const {
        return child<QLineEdit>(QString::fromLatin1(name))->text();
    }
    // Keys go to whatever widget holds focus after focusing `focus`, so a focus proxy receives
    // them as it would from a user. When no widget has focus, for example while the window is not
    // active, they go to `focus` itself.
    void press(QWidget* focus, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QApplication::setActiveWindow(window);
        focus->setFocus();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : focus;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    QTabWidget* tabs() const { return window->SSTab1(); }
    ui::TallyGrid* fees() const { return child<ui::TallyGrid>("grdPF"); }
    // Opens the grid's own editor on the amount column (2) of `row`, types `typed` and commits
    // with Return. The editor is looked up by its object name, and the ASSERT_NE only ends this
    // helper, not the calling test.
    void typeFee(int row, const QString& typed) {
        ui::TallyGrid* grid = fees();
        QApplication::setActiveWindow(window);
        grid->setFocus();
        grid->setCurrentCell(row, 2);
        grid->editItem(grid->item(row, 2));
        auto* editor = grid->findChild<QLineEdit*>("TallyGridEditor");
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The session's write mark before and after an action is equal only when the action stored
    // nothing.
    QString changes() { return testkit::writeMark(app::session()); }

    // Counts the lines posted in SetUp; only the reference number of each line uses it.
    int lines = 0;
};

TEST_F(VisitWorkspace, OpensWithItsHeaderListsAndTotals) {
    open();
    EXPECT_EQ(window->windowTitle(), "Out Patient Billing Procedures");
    EXPECT_EQ(text("txtIDNum"), "OP1");
    EXPECT_EQ(text("txtHospNum"), "H0001");
    EXPECT_EQ(text("txtPatientName_0"), "DELA CRUZ");
    EXPECT_EQ(text("txtAdmDate"), "12/01/2026");
    EXPECT_EQ(window->state().AdmissionTimeText, "02:05 PM");
    EXPECT_EQ(text("txtDcrDate"), "");
    EXPECT_EQ(text("txtAttendingDr"), "DR. ANA L. REYES");
    EXPECT_EQ(text("txtAccount"), "A001 - ACME");
    EXPECT_EQ(child<QLineEdit>("txtAccount")->property("Tag").toString(), "A001");
    EXPECT_EQ(text("txtCreditLimit"), "1,234.50");
    EXPECT_EQ(text("txtRoom"), "");
    EXPECT_EQ(window->state().RoomClassID, "C");
    EXPECT_EQ(window->state().PatientAddress,
              workspace::patientAddress(" 12 Rizal St ", "Brgy 1", "", "", ""));
    EXPECT_EQ(child<QLabel>("lblDischarge_2")->text(), "Discharge (Close Bill)");
    EXPECT_EQ(child<QStatusBar>("StatusBar1")->currentMessage(),
              "Press F1 FUNCTION Key to VIEW Patient Master File Information.");

    // The laboratory line only: PHIC took the whole X-ray department.
    EXPECT_EQ(child<QTreeWidget>("lvwCharges")->topLevelItemCount(), 1);
    // Totals traced from SetUp: 5,000 charges less 1,000 PHIC less the 2,500 payment gives a
    // hospital bill of 1,500. The fee of 1,500 less 500 PHIC gives an excess fee of 1,000, and
    // 1,500 + 1,000 = 2,500 due.
    EXPECT_EQ(text("txtTotalCharges"), "5,000.00");
    EXPECT_EQ(text("txtTotalMedicare"), "1,000.00");
    EXPECT_EQ(child<QTreeWidget>("lvwPayments")->topLevelItem(0)->text(2), "");
    EXPECT_EQ(text("txtTotalHospbill"), "1,500.00");
    EXPECT_EQ(text("txtExcessPF"), "1,000.00");
    EXPECT_EQ(text("txtTotalDue"), "2,500.00");
    // A company's primary slot without a split carries the whole AMOUNT DUE, as its statement.
    EXPECT_EQ(window->state().SlotAmount[3], 2500);
    EXPECT_EQ(text("txtTransferAmount_3"), "2,500.00");
    EXPECT_EQ(text("txtAccountTransfer_3"), "A001");
    EXPECT_EQ(text("txtCompany_3"), "ACME");
    EXPECT_TRUE(child<QComboBox>("cboAccount")->isHidden());
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_FALSE(tabs()->isTabVisible(3));
    EXPECT_FALSE(tabs()->isTabVisible(4));
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(VisitWorkspace, AVisitThatCannotBeOpenedSaysSoAndShowsNoWindow) {
    // The QPointer is null when no window was made; the notice text and the cleared open flag are
    // the only traces left.
    const QPointer<outpatient::frmOutPatientV1> none = openVisit("NOPE");
    EXPECT_FALSE(none);
    EXPECT_EQ(responder.texts(), QStringList{"Visit # NOPE could not be opened."});
    EXPECT_FALSE(app::gOutPatientOpen);
}

TEST_F(VisitWorkspace, OpeningWritesNothing) {
    // These globals are program-wide and are put back at the end; they make opening show the PHIC
    // check boxes, which must not write anything while loading.
    app::gActivatePHICCommunication = 1;
    app::gClientCode = "KWJ";
    db.execute("UPDATE Patient_Data..tbOutPatient SET PHICReady = 2, isPHIC = '1'");
    const QString before = changes();
    open();
    EXPECT_TRUE(child<QCheckBox>("chkPHICDeductReady")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkPHICOptional")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chkPHICOptional")->isHidden());
    EXPECT_EQ(changes(), before);
    app::gActivatePHICCommunication = 0;
}

TEST_F(VisitWorkspace, OpeningAnotherVisitShowsOnlyTheNewOne) {
    testkit::addAdmission(db, {.idNum = "OP2", .accountNum = {}});
    open();
    const QPointer<outpatient::OutPatientShell> first = window;
    // The old window is deleted later, so posted deferred deletes are run before checking that the
    // QPointer to it has become null.
    window = openVisit("OP2").data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    ASSERT_TRUE(window);
    EXPECT_EQ(text("txtIDNum"), "OP2");
    EXPECT_EQ(child<QTreeWidget>("lvwCharges")->topLevelItemCount(), 0);
    EXPECT_EQ(text("txtTotalDue"), "0.00");
    // OP2 has no charges, so the primary slot carries a zero amount due.
    EXPECT_EQ(window->state().SlotAmount[3], 0);
}

TEST_F(VisitWorkspace, ABillSplitBetweenTwoCompaniesShowsBothAndThePatientsShare) {
    db.execute("UPDATE Patient_Data..tbOutPatient SET isMultiple = 1");
    // The primary amount stored before the last charge: the patient's share shown is what the
    // companies leave of the amount due (2,500.00).
    db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
               "PrimaryAccountAmount, Account1, Account1Amount, ProfFee1, Account2, "
               "Account2Amount) VALUES ('OP1', 'H0001', 400, 'A001', 1200, 400, 'B002', 600)");
    open();
    EXPECT_EQ(text("txtCompany_3"), "PERSONAL");
    // The patient's slot gets 2,500 due less 1,200 and 600 for the two companies, which is 700.
    // The stored primary amount of 400 is not used for it.
    EXPECT_EQ(text("txtTransferAmount_3"), "700.00");
    EXPECT_EQ(text("txtCompany_0"), "ACME");
    EXPECT_EQ(text("txtTransferAmount_0"), "1,200.00");
    EXPECT_EQ(window->pfShareTag(0), "400.00");
    EXPECT_EQ(text("txtCompany_1"), "BETA TRADING");
    auto* list = child<QComboBox>("cboAccount");
    EXPECT_FALSE(list->isHidden());
    EXPECT_FALSE(child<QLabel>("Lable1_9")->isHidden());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(1), "ACME");
    EXPECT_EQ(window->state().SelectedAccount, "H0001");
    EXPECT_EQ(window->state().SlotAmount[3], 700);
    // Setting the index alone does not change the selected account; the test emits activated() as
    // a user's pick would.
    list->setCurrentIndex(2);
    emit list->activated(2);
    EXPECT_EQ(window->state().SelectedAccount, "B002");
}

TEST_F(VisitWorkspace, ChangingADoctorsFeePostsTheDifferenceAndAmountDueFollows) {
    open();
    // Row 1 holds the doctor's fee of 1,500. Typing 1,200 posts a line of -300 for the difference,
    // the excess fee becomes 1,200 - 500 = 700, and the amount due becomes 1,500 + 700 = 2,200.
    typeFee(1, "1,200");
    EXPECT_EQ(db.scalar("SELECT CAST(Amount AS INTEGER) || '/' || RevenueID || '/' || ItemID || "
                        "'/' || RoomID FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'MD' "
                        "ORDER BY LineID DESC LIMIT 1")
                  .toString(),
              "-300/MD/D1/OPD");
    EXPECT_EQ(fees()->text(1, 2), "1,200.00");
    EXPECT_EQ(fees()->text(1, 4), "700.00");
    EXPECT_EQ(text("txtAmountPF"), "1,200.00");
    EXPECT_EQ(text("txtExcessPF"), "700.00");
    EXPECT_EQ(text("txtPHICPF"), "500.00");
    EXPECT_EQ(text("txtTotalDue"), "2,200.00");
    EXPECT_EQ(text("txtTransferAmount_3"), "2,200.00");
    EXPECT_EQ(text("txtTotalHospbill"), "1,500.00");
    // After the commit the current cell moves down one row to row 2 and stays in the amount
    // column.
    EXPECT_EQ(fees()->row(), 2);
    EXPECT_EQ(fees()->col(), 2);

    // The refresh reads the posted fee back.
    child<QPushButton>("cmdRefresh")->click();
    EXPECT_EQ(text("txtTotalDue"), "2,200.00");
}

TEST_F(VisitWorkspace, AFeeOnABilledVisitOnlySaysTheBillIsClosed) {
    // A billing date marks the visit as billed: the fee edit is refused, nothing is written, the
    // old fee comes back and the discharge button reads "Recall".
    db.execute("UPDATE Patient_Data..tbOutPatient SET BillingDate = '2026-12-02 10:00:00'");
    open();
    const QString before = changes();
    typeFee(1, "1,200");
    EXPECT_EQ(responder.texts(),
              QStringList{"The patient's account was already closed (BILLED). Use the RECALL "
                          "option to adjust transactions."});
    EXPECT_EQ(changes(), before);
    EXPECT_EQ(fees()->text(1, 2), "1,500.00");
    EXPECT_EQ(child<QLabel>("lblDischarge_2")->text(), "Recall");
}

TEST_F(VisitWorkspace, EnterOnTheLastFeeRowAddsARow) {
    open();
    const int rows = fees()->rows();
    // Return with no text on the last row adds a row and moves the current row onto it.
    typeFee(rows - 1, "");
    EXPECT_EQ(fees()->rows(), rows + 1);
    EXPECT_EQ(fees()->row(), rows);
}

TEST_F(VisitWorkspace, EscapeInTheFeeEditorKeepsTheWorkspaceAndElsewhereClosesIt) {
    open();
    ui::TallyGrid* grid = fees();
    QApplication::setActiveWindow(window);
    grid->setFocus();
    grid->setCurrentCell(1, 2);
    grid->editItem(grid->item(1, 2));
    auto* editor = grid->findChild<QLineEdit*>("TallyGridEditor");
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->setText("9");
    // Escape inside the editor only cancels the edit; the window must still exist after pending
    // deletes run, and the fee keeps its old value.
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window);
    EXPECT_EQ(grid->text(1, 2), "1,500.00");

    // Escape in an ordinary box closes the workspace, which is deleted later and clears the open
    // flag.
    press(child<QLineEdit>("txtCreditLimit"), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_FALSE(app::gOutPatientOpen);
}

TEST_F(VisitWorkspace, KeysDoNothingForAUserWithoutSettings) {
    // With the user's settings row gone, none of these function keys does anything: no prompt, no
    // bill mode, no direct printing and no write.
    db.execute("DELETE FROM Billing..tbFinancialUserSettings");
    open();
    const QString before = changes();
    for (int key :
         {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F7, Qt::Key_F9, Qt::Key_F10})
        press(tabs(), key);
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_TRUE(window->state().BillMode.isEmpty());
    EXPECT_FALSE(window->state().DirectPrintSOA);
    EXPECT_EQ(changes(), before);
}

TEST_F(VisitWorkspace, StatementKeysSetHowTheStatementIsDelivered) {
    open();
    // F9 turns direct printing of the statement on, button 4 leaves it on, and F5 turns it off
    // again.
    press(tabs(), Qt::Key_F9);
    EXPECT_TRUE(window->state().DirectPrintSOA);
    child<QToolButton>("cmdStatementOfAccounts_4")->click();
    EXPECT_TRUE(window->state().DirectPrintSOA);
    press(tabs(), Qt::Key_F5);
    EXPECT_FALSE(window->state().DirectPrintSOA);
    // Ctrl+L opens the stand-by form, which the responder records by its name.
    press(tabs(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(responder.texts().last(), "frmStandBy");
}

TEST_F(VisitWorkspace, TheEntryPageWithoutAModeGoesBackToTheStatement) {
    open();
    // Tab 2 is the entry page; without Update Bill or Adjust Bill it shows the notice and goes
    // back to tab 0 with the totals unchanged.
    tabs()->setCurrentIndex(2);
    EXPECT_EQ(responder.texts(),
              QStringList{"Please click <Update Bill> or <Adjust Bill> button to activate the "
                          "menu!"});
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(text("txtTotalDue"), "2,500.00");
}

TEST_F(VisitWorkspace, UpdateBillOnABilledVisitKeepsTheEntryClosed) {
    db.execute("UPDATE Patient_Data..tbOutPatient SET BillingDate = '2026-12-02 10:00:00'");
    // A card master row for the patient is added along with the billing date.
    db.execute("INSERT INTO Patient_Data..tbCardMaster (HospNum) VALUES ('H0001')");
    open();
    // F3 still sets the mode and opens tab 2 on a billed visit, but every entry control stays
    // disabled until the clerk leaves the page, which clears the mode.
    press(tabs(), Qt::Key_F3);
    EXPECT_EQ(responder.texts(),
              QStringList{"The patient's account was already closed (BILLED). Use the RECALL "
                          "option to adjust transactions."});
    EXPECT_EQ(tabs()->currentIndex(), 2);
    EXPECT_EQ(window->state().BillMode, "UPDATE BILL");
    EXPECT_FALSE(child<QLineEdit>("txtRevenueEntry")->isEnabled());
    EXPECT_FALSE(child<QWidget>("cmdOption_0")->isEnabled());
    EXPECT_FALSE(child<QWidget>("cmdOption_1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdRedeem")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdRedeemDL")->isEnabled());

    tabs()->setCurrentIndex(0);
    EXPECT_TRUE(window->state().BillMode.isEmpty());
    EXPECT_TRUE(child<QWidget>("cmdOption_0")->isEnabled());
}

TEST_F(VisitWorkspace, TheConfirmationPageAsksTheAuditorsPasswordEveryTime) {
    app::gClientCode = "TOXA";
    // The test replaces every stored password with a single auditor password, 'Abc'.
    db.execute("DELETE FROM Billing..tbBillPasswords");
    db.execute("INSERT INTO Billing..tbBillPasswords (Auditor) VALUES ('Abc')");
    open();
    // Builds a modal handler that types `password`, presses OK and returns the dialog's result.
    // The pointer it captures belongs to a string literal, so it outlives the handler.
    const auto typed = [](const char* password) {
        return [password](QDialog& dialog) {
            auto& prompt = static_cast<app::frmAcctConfirmationPassword&>(dialog);
            prompt.txtPassword->setText(QString::fromLatin1(password));
            prompt.cmdOK_Click();
            return prompt.result();
        };
    };
    responder.onModal(typed("wrong"));
    // Tab 4 is only reached after the auditor's password is accepted. A wrong one sends the page
    // back to tab 0, while "aBC" passes against 'Abc', so letter case is not compared.
    tabs()->setCurrentIndex(4);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    responder.onModal(typed("aBC"));
    tabs()->setCurrentIndex(4);
    EXPECT_EQ(tabs()->currentIndex(), 4);
}

TEST_F(VisitWorkspace, TheCreditLimitIsStoredOnEnterAndWhenLeavingTheBox) {
    open();
    QLineEdit* box = child<QLineEdit>("txtCreditLimit");
    // Return stores the typed limit at once, so the database holds 2000.5 before the refusals
    // below.
    box->setText("2,000.5");
    press(box, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT CreditLine FROM Patient_Data..tbOutPatient").toDouble(),
                     2000.5);
    // What is no amount of zero or more is refused, and the stored limit comes back.
    for (const char* typed : {"abc", "1e20", "1,2,3", "0.005"}) {
        // Each refused entry is checked on its own: exactly one notice, the box showing the last
        // stored limit again, and the database unchanged.
        responder.clear();
        box->setText(typed);
        press(box, Qt::Key_Return);
        EXPECT_EQ(responder.texts(),
                  QStringList{"Please enter a valid amount in Credit Limit."}) << typed;
        EXPECT_EQ(box->text(), "2,000.5") << typed;
        EXPECT_DOUBLE_EQ(db.scalar("SELECT CreditLine FROM Patient_Data..tbOutPatient").toDouble(),
                         2000.5) << typed;
    }
    box->setFocus();
    // A negative limit typed and then left by moving focus is not stored either.
    box->setText("-100");
    child<QLineEdit>("txtAccount")->setFocus();
    EXPECT_DOUBLE_EQ(db.scalar("SELECT CreditLine FROM Patient_Data..tbOutPatient").toDouble(),
                     2000.5);
}

TEST_F(VisitWorkspace, ALookOnlyUsersCreditLimitGoesBackWithTheRefusal) {
    // Employee 1001 gets empty rights and logs in as the current user, which makes the workspace
    // look-only for this test.
    db.execute("UPDATE Billing..tbBilling_Users SET UserRights = '' WHERE EmployeeID = '1001'");
    ASSERT_TRUE(app::gCurrentUser->LogIn("1001", "billing"));
    open();
    QLineEdit* box = child<QLineEdit>("txtCreditLimit");
    const auto stored = [this] {
        return db.scalar("SELECT CreditLine FROM Patient_Data..tbOutPatient").toDouble();
    };
    // Return on an unchanged limit counts as passing through, so no refusal is shown.
    press(box, Qt::Key_Return);
    EXPECT_TRUE(responder.prompts().isEmpty()); // passing through is looking

    box->setFocus();
    box->setText("99,999");
    press(box, Qt::Key_Return);
    EXPECT_EQ(responder.texts(), QStringList{"Sorry you are not allowed to process this option"});
    // The refusal puts back the stored 1,234.50; leaving the box afterwards adds no second
    // refusal, so the prompt count stays at one.
    EXPECT_EQ(box->text(), "1,234.50");
    EXPECT_DOUBLE_EQ(stored(), 1234.5);
    child<QLineEdit>("txtAccount")->setFocus();
    EXPECT_EQ(responder.prompts().size(), 1);
    EXPECT_DOUBLE_EQ(stored(), 1234.5);
}

// One Return in the credit limit, the session's server process silent: the box that tells of it
// takes the focus from the limit box, which is no leaving of it, so the clerk reads one box.
TEST_F(VisitWorkspace, OneReturnInTheCreditLimitToASilentServerGivesOneBox) {
    // Stopping the session's server process only works against a real server, so the test is
    // skipped elsewhere.
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    db::Connection& c = app::session();
    c.setAnswerWait(1000);
    open();
    QLineEdit* box = child<QLineEdit>("txtCreditLimit");
    QApplication::setActiveWindow(window);
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    box->setText("6,000");
    // The session's server process stops as the limit goes out.
    std::optional<testkit::StoppedSession> stalled;
    // The id of the session's own server process is read before the observer is set, so this query
    // is not matched by it.
    const qint64 pid = c.scalar("SELECT pg_backend_pid()").toLongLong();
    const auto stallAtTheLimit = [&](const db::Connection& on, const QString& sql,
                                     const QVariantList&) {
        // Only the first statement on the session connection that writes the credit line stops the
        // process. Later statements, and statements on other connections, go through.
        if (&on == &c && !stalled && sql.contains("CreditLine = ?"))
            stalled.emplace(pid, 30000);
    };
    db::setStatementObserver(stallAtTheLimit);
    // The guard clears the observer if an assertion ends the test early; on the normal path it is
    // cleared right after the key.
    const auto forget = qScopeGuard([] { db::setStatementObserver({}); });
    testkit::ShownBoxes boxes;
    QTest::keyClick(box, Qt::Key_Return);
    db::setStatementObserver({});
    ASSERT_TRUE(stalled.has_value());
    EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join("\n").toStdString();
    EXPECT_TRUE(boxes.texts.value(0).contains("whether this was saved is not known"))
        << boxes.texts.value(0).toStdString();
    // The stopped process goes on and ends with its session, so that the window closes at once.
    stalled.reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return db.query("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS integer)", {pid})
                .eof();
        },
        10000));
}

TEST_F(VisitWorkspace, ConsolidationNumberAndForm1Notice) {
    // A consolidation number shows the OPD number label and box, and a Form 1 row for the visit
    // gives the toolbar exactly one action, "form1".
    db.execute("UPDATE Patient_Data..tbOutPatient SET AdmNum = '12345'");
    db.execute("INSERT INTO Medicare..tbMedForm1 (IDNum) VALUES ('OP1')");
    open();
    EXPECT_FALSE(child<QLabel>("lblOPDNum")->isHidden());
    EXPECT_EQ(text("txtOPDNum"), "12345");
    const QList<QAction*> buttons = child<QToolBar>("Toolbar1")->actions();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->objectName(), "form1");
}

// One table row: the client code, the two HMO statement settings, and whether the company button
// is expected to be shown and to have a drop-down menu.
struct CompanyButtonCase {
    const char* name;
    const char* client;
    bool itemized, tabular;
    bool visible, dropDown;
};

class CompanyButton : public VisitWorkspace,
                      public ::testing::WithParamInterface<CompanyButtonCase> {};

TEST_P(CompanyButton, ShowsByClientAndSettings) {
    const CompanyButtonCase& c = GetParam();
    // These settings are program-wide; the two HMO flags are put back at the end so later tests
    // start with both off.
    app::gClientCode = QString::fromLatin1(c.client);
    app::gHMOItemized = c.itemized;
    app::gHMOTabular = c.tabular;
    open();
    auto* company = child<QToolButton>("cmdStatementOfAccounts_6");
    EXPECT_EQ(!company->isHidden(), c.visible);
    EXPECT_EQ(company->popupMode() == QToolButton::MenuButtonPopup, c.dropDown);
    app::gHMOItemized = false;
    app::gHMOTabular = false;
}

// The table gives: client RAVO shows the button without a menu; for DEMO, itemized shows it with a
// drop-down, tabular shows it without one, and neither hides it. Each case is named after its
// `name` field.
INSTANTIATE_TEST_SUITE_P(
    Table, CompanyButton,
    ::testing::Values(CompanyButtonCase{"Ravo", "RAVO", false, false, true, false},
                      CompanyButtonCase{"Itemized", "DEMO", true, false, true, true},
                      CompanyButtonCase{"Tabular", "DEMO", false, true, true, false},
                      CompanyButtonCase{"Neither", "DEMO", false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
