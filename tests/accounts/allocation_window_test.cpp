/*
 * Tests the deposit allocation browser and the posting dialog it opens. Each test opens the
 * browser in a mode, chooses a deposit and then a patient, and scripts the modal posting window
 * through the responder so that it types an amount and presses Save. Results are read from the
 * messages the program raised and from the PY lines of the daily bill. Other tests check amount
 * checking in the dialog itself, a database refusal part way through a posting, and leaving by
 * Cancel or Escape. The last test checks the hospital bill that a demo admission shows after a
 * deposit overpays it.
 */
#include "accounts/frmAllocationPayment.h"
#include "accounts/frmShowAllocation.h"
#include "accounts_fixture.h"
#include "app/session.h"
#include "db/connection.h"
#include "maintenance_fixture.h"
#include "ui/bound_grid.h"
#include "staging.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using accounts::frmAllocationPayment;
using accounts::frmShowAllocation;

namespace {

// Keeps the browser under test and what the posting dialog showed. post() fills the shown fields
// when the scripted dialog runs, so they are only meaningful after Select has been clicked.
class AllocationWindow : public AccountsTest {
protected:
    // Each call builds a new browser, and the unique_ptr destroys the previous one. The form type
    // is set before show: "P" gives the "Allocation of Deposit" posting and "A" gives
    // "Adjustment/Correction", as the first test checks.
    void open(const QString& mode) {
        browser = std::make_unique<frmShowAllocation>();
        browser->setFormType(mode);
        browser->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(browser.get()));
    }

    // The row and column must exist: topLevelItem returns null for a row past the end, and the
    // dereference would then crash.
    QString listed(int row, int column) {
        return browser->lvwLookUp->topLevelItem(row)->text(column);
    }

    // Chooses the deposit, lists its patients named LACSON and takes the first.
    void choosePatient(int depositRow) {
        // Setting the current item alone does not act as a choice. The click on the row's centre
        // runs the same handler a clerk's click does, and that handler copies the OR # into
        // txtORNum.
        QTreeWidgetItem* item = browser->lvwLookUp->topLevelItem(depositRow);
        browser->lvwLookUp->setCurrentItem(item);
        QTest::mouseClick(browser->lvwLookUp->viewport(), Qt::LeftButton, {},
                          browser->lvwLookUp->visualItemRect(item).center());
        // The search uses the first search mode, and Return in the last-name box starts it. The
        // found patients fill lvwPatients.
        browser->cboSearch->setCurrentIndex(0);
        browser->txtLastName->setText("LACSON");
        QTest::keyClick(browser->txtLastName, Qt::Key_Return);
    }

    // Scripts the posting window: types the amount and presses Save; keeps what it showed.
    void post(const QString& amount) {
        // Only the next modal dialog is scripted, so post() must come before the click that opens
        // the posting window. The lambda's return value becomes that dialog's result.
        responder.onModal([this, amount](QDialog& dialog) {
            auto* posting = qobject_cast<frmAllocationPayment*>(&dialog);
            // When some other dialog appears, the failure is recorded and the dialog is rejected
            // so the test does not wait on it.
            EXPECT_NE(posting, nullptr);
            if (!posting)
                return int(QDialog::Rejected);
            // These are read before any typing, so they hold what the dialog loaded for the
            // admission and the deposit.
            shownTitle = posting->lblTitle->text();
            shownBill = posting->txtHospBill->text();
            shownRemittance = posting->txtRemittance->text();
            // Focus goes to the amount box first so the keystrokes land there. Clicking Save then
            // also makes the box lose focus, which runs its own rewrite and check.
            posting->txtAmount->setFocus();
            QTest::keyClicks(posting->txtAmount, amount);
            posting->cmdOptions[0]->click();
            return posting->result();
        });
    }

    // Payments are stored as negative amounts, so the sum is negated, and COALESCE turns "no
    // payment" into 0. For example, one PY line of -500 gives "500.00", and none gives "0.00".
    QString paid(const QString& idNum) {
        return db.query("SELECT COALESCE(SUM(-Amount), 0) AS Paid FROM Billing..tbBillDailyBill "
                        "WHERE IDNum = ? AND RevenueID = 'PY'",
                        {idNum})
            .money("Paid")
            .toString();
    }

    std::unique_ptr<frmShowAllocation> browser;
    QString shownTitle, shownBill, shownRemittance;
};

// Posts 500 against deposit OR-7001 and then takes it back with an adjustment. The deposit's
// remaining amount goes from 25,000.00 to 24,500.00 and back, and the patient's payments go from
// 500.00 back to 0.00.
TEST_F(AllocationWindow, AllocationOfADepositPaysTheBillAndAnAdjustmentTakesItBack) {
    open("P");
    ASSERT_EQ(browser->lvwLookUp->topLevelItemCount(), 2);
    EXPECT_EQ(listed(0, 0), "OR-7002");
    EXPECT_EQ(listed(0, 2), "LAGUNA MUTUAL HEALTH PLAN");
    EXPECT_EQ(listed(1, 5), "25,000.00");
    // Choosing row 1 copies its OR # into the box. The patient search then enables the patient
    // grid.
    choosePatient(1);
    EXPECT_EQ(browser->txtORNum->text(), "OR-7001");
    ASSERT_TRUE(browser->lvwPatients->isEnabled());
    // The patient grid keeps its headings in row 0, so row 1 is the first patient found.
    EXPECT_EQ(browser->lvwPatients->text(0, 6), "IDNum");
    EXPECT_EQ(browser->lvwPatients->text(1, 6), "100002");
    post("500");
    browser->cmdSelect->click();
    EXPECT_EQ(shownTitle, "Allocation of Deposit");
    // Before posting, the dialog shows admission 100002's bill as 3,000.00 and the deposit's
    // remaining 25,000.00.
    EXPECT_EQ(shownBill, "3,000.00");
    EXPECT_EQ(shownRemittance, "25,000.00");
    EXPECT_TRUE(messages().contains("Data has been successfully saved!"));
    EXPECT_EQ(paid("100002"), "500.00");
    // The list is searched again with the OR # just used.
    ASSERT_EQ(browser->lvwLookUp->topLevelItemCount(), 1);
    EXPECT_EQ(listed(0, 5), "24,500.00");

    // A new browser in adjustment mode. Choosing the same deposit and posting the same 500
    // reverses the earlier allocation.
    open("A");
    choosePatient(1);
    post("500");
    browser->cmdSelect->click();
    EXPECT_EQ(shownTitle, "Adjustment/Correction");
    EXPECT_EQ(paid("100002"), "0.00");
    EXPECT_EQ(listed(0, 5), "25,000.00");
}

// On opening, the deposit list has focus but no deposit is chosen, so the OR # box stays empty. A
// Down key moves to OR-7001, the key handler copies it into the box, and nothing is said.
TEST_F(AllocationWindow, OpeningListsTheDepositsWithoutChoosingOneAndKeysCopyTheOrNumber) {
    open("P");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), browser->lvwLookUp);
    EXPECT_EQ(browser->txtORNum->text(), "");
    QTest::keyClick(browser->lvwLookUp, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(browser->txtORNum->text(), "OR-7001");
    EXPECT_TRUE(messages().isEmpty());
    // The click lands 5 pixels inside the first heading section, which sorts by OR #. The second
    // click reverses the order.
    QTest::mouseClick(browser->lvwLookUp->header()->viewport(), Qt::LeftButton, {},
                      QPoint(browser->lvwLookUp->header()->sectionPosition(0) + 5, 5));
    EXPECT_EQ(listed(0, 0), "OR-7002"); // the first click sorts descending
    QTest::mouseClick(browser->lvwLookUp->header()->viewport(), Qt::LeftButton, {},
                      QPoint(browser->lvwLookUp->header()->sectionPosition(0) + 5, 5));
    EXPECT_EQ(listed(0, 0), "OR-7001");
}

// The first deposit (OR-7002) has 8,000.00 remaining, so 8000.01 is one hundredth above it. Save
// shows the refusal and posts nothing.
TEST_F(AllocationWindow, AnAllocationAboveTheRemittanceIsRefused) {
    open("P");
    choosePatient(0);
    post("8000.01");
    browser->cmdSelect->click();
    EXPECT_TRUE(messages().contains("Total amount entered is greater than remaining remittance.\n"
                                    "Please edit the amount before proceeding."));
    EXPECT_FALSE(messages().contains("Data has been successfully saved!"));
    EXPECT_EQ(paid("100002"), "0.00");
}

TEST_F(AllocationWindow, AFailedPostingShowsTheDatabaseMessageAndNoSuccess) {
    // Installs a database rule that fails every insert of an 'AI' line into the allocation ledger
    // with the text "company line refused". The posting therefore fails after it has started.
    testkit::refuseWrites(app::session(), "refuseCompanyLine", "Billing..tbParsAllocationLedger",
                          "INSERT", "company line refused", "NEW.TransCode = 'AI'");
    open("P");
    choosePatient(0);
    post("100");
    browser->cmdSelect->click();
    // The messages are joined because the database text may appear inside a longer message, not as
    // one message on its own.
    EXPECT_TRUE(messages().join(u'\n').contains("company line refused"));
    EXPECT_FALSE(messages().contains("Data has been successfully saved!"));
    // No payment line remains for the patient either, so the part of the posting done before the
    // refusal is not kept.
    EXPECT_EQ(paid("100002"), "0.00");
}

TEST_F(AllocationWindow, SelectAfterTheGridWasEmptiedAsksForAPatient) {
    open("P");
    choosePatient(0);
    // cmdFind[1] empties the patient grid but leaves it enabled. The responder is then cleared so
    // only Select's own message is compared.
    browser->cmdFind[1]->click(); // searching again empties the grid, still enabled
    responder.clear();
    browser->cmdSelect->click();
    EXPECT_EQ(messages(), QStringList{"Please select patient's record from the grid!\n"
                                      "Note: Be sure you have searched records"});
}

// The posting dialog is used alone: its inputs are set as properties and Form_Load is called
// directly. Typed "1,500" is rewritten to "1,500.00" when the box loses focus, and then refused
// against the remittance of 1000. Typed "abc" is refused as not an amount.
TEST_F(AllocationWindow, AmountBoxRewritesOrRefusesWhatIsTyped) {
    frmAllocationPayment posting;
    posting.setProperty("AdmissionNumber", "100002");
    posting.setProperty("FormType", "P");
    posting.setProperty("Remittance", "1000");
    posting.Form_Load();
    posting.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&posting));
    posting.txtAmount->setFocus();
    QTest::keyClicks(posting.txtAmount, "1,500");
    posting.cmdOptions[0]->click(); // leaving the box rewrites it, then the limit refuses
    EXPECT_EQ(posting.txtAmount->text(), "1,500.00");
    EXPECT_EQ(messages(), QStringList{"Total amount entered is greater than remaining remittance.\n"
                                      "Please edit the amount before proceeding."});
    // setText does not run the box's focus-leave handling, so Save itself must find the invalid
    // text.
    posting.txtAmount->setText("abc");
    posting.txtAmount->setFocus();
    responder.clear();
    posting.cmdOptions[0]->click();
    EXPECT_EQ(messages(), QStringList{"Please enter a valid amount!"});
    EXPECT_EQ(paid("100002"), "0.00");
}

// For each refused text, focus is moved away first and the text set afterwards, so only Save's own
// check can see it. The window stays open after each refusal. "1E20" is a number but not an
// accepted amount, and "1,2,3" has misplaced separators.
TEST_F(AllocationWindow, SaveChecksTheAmountAgainWhereverTheFocusIs) {
    const std::pair<const char*, const char*> refused[] = {
        {"-5", "Please enter positive amount only."},
        {"ABC", "Please enter a valid amount!"},
        {"1,2,3", "Please enter a valid amount!"},
        {"1E20", "Please enter a valid amount!"},
    };
    for (const auto& [amount, message] : refused) {
        frmAllocationPayment posting;
        posting.setProperty("AdmissionNumber", "100002");
        posting.setProperty("FormType", "P");
        posting.setProperty("Remittance", "8000");
        posting.setProperty("DocNum", "OR-7002");
        posting.Form_Load();
        posting.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&posting));
        posting.txtPatientName->setFocus(); // the box was left before it held this text
        posting.txtAmount->setText(amount);
        responder.clear();
        posting.cmdOptions[0]->click();
        EXPECT_EQ(messages(), QStringList{message}) << amount;
        EXPECT_TRUE(posting.isVisible());
    }
    EXPECT_EQ(paid("100002"), "0.00");
    // No ledger row was written by any of the refused attempts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbParsAllocationLedger"), 0);
}

// Cancel and Escape leave whatever the amount holds, before and after Save refused it: nothing
// is said on the way out and nothing is posted.
TEST_F(AllocationWindow, CancelAndEscapeAlwaysLeave) {
    // Cancel and Escape are each tried on a fresh dialog: once directly, and once after Save has
    // refused the text "12a".
    const struct {
        const char* way;
        bool saveFirst;
    } cases[] = {{"Cancel", false}, {"Escape", false}, {"Cancel", true}, {"Escape", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.way) + (c.saveFirst ? " after Save" : ""));
        frmAllocationPayment posting;
        posting.setProperty("AdmissionNumber", "100002");
        posting.setProperty("FormType", "P");
        posting.setProperty("Remittance", "8000");
        posting.Form_Load();
        posting.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&posting));
        // Making the dialog the active window lets the key clicks and the focus change reach it.
        QApplication::setActiveWindow(&posting);
        posting.txtAmount->setFocus();
        QTest::keyClicks(posting.txtAmount, "12a");
        responder.clear();
        if (c.saveFirst) {
            // A real mouse click moves focus the way a clerk's click does, unlike click().
            QTest::mouseClick(posting.cmdOptions[0], Qt::LeftButton);
            EXPECT_EQ(messages(), QStringList{"Please enter a valid amount!"});
            // Pending events are let run so that a refusal which closed the dialog would show up
            // before the visibility check.
            QCoreApplication::processEvents();
            ASSERT_TRUE(posting.isVisible());
            responder.clear();
        }
        if (QString::fromLatin1(c.way) == "Cancel")
            QTest::mouseClick(posting.cmdOptions[1], Qt::LeftButton);
        else
            QTest::keyClick(posting.txtAmount, Qt::Key_Escape);
        // The dialog must be hidden with a Rejected result and no message on the way out.
        QCoreApplication::processEvents();
        EXPECT_FALSE(posting.isVisible());
        EXPECT_EQ(posting.result(), int(QDialog::Rejected));
        EXPECT_EQ(messages(), QStringList());
    }
    EXPECT_EQ(paid("100002"), "0.00");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbParsAllocationLedger"), 0);
}

} // namespace
// The demo's 260042 after a deposit paid 5,000.00 of its 2,730.00: the window shows the bill
// as the workspace does, overpaid by 2,270.00.
using DemoAllocation = DemoAccountsTest;

// Adds a 5,000.00 PY line to demo admission 260042, whose bill is 2,730.00. The window should show
// the hospital bill as 2,730.00 - 5,000.00 = -2,270.00 and no professional fee.
TEST_F(DemoAllocation, TheHospitalBillIsWhatTheWorkspaceShows) {
    db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, RefNum, "
               "TransDate, Quantity, Amount, DrCr, UserID) VALUES ('260042', 'H000442', 'PY', "
               "'OR-700101', 'OR-700101', '2026-12-12 09:00:00', 1, -5000, 'C', '1001')");
    frmAllocationPayment window;
    window.setProperty("AdmissionNumber", "260042");
    window.setProperty("FormType", "P");
    window.Form_Load();
    EXPECT_EQ(window.txtHospBill->text(), "-2,270.00");
    EXPECT_EQ(window.txtProfFee->text(), "0.00");
}

