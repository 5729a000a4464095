/*
 * Tests the shared refund voucher window through the accounts fixture. open() takes the shared
 * instance and gives it an admission's ids and bill total. The tests then use New, Search, the
 * refund types and Issue, and check messages, prints, session remarks and the rows of the voucher,
 * number-series and daily bill tables. The window is held by a QPointer and deleted in TearDown,
 * so each test gets a fresh shared instance. Several tests pin that a refused or invalid Issue
 * saves nothing, leaves the number series untouched and keeps the window as it was.
 */
#include "accounts/frmRefundVoucher.h"
#include "accounts/refund_store.h"
#include "accounts_fixture.h"
#include "app/program_state.h"
#include "app/session.h"
#include "components/billing.h"
#include "data_folder.h"
#include "db/connection.h"
#include "staging.h"
#include "ui/typed_text.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using accounts::frmRefundVoucher;

namespace {

class RefundWindow : public AccountsTest {
protected:
    // Deleting a null QPointer's data does nothing, so tests that never opened the window tear
    // down too.
    void TearDown() override {
        delete window.data();
        AccountsTest::TearDown();
    }

    // Opens the window as the workspaces do, for admission 100001 with its bill total.
    frmRefundVoucher* open(const QString& idNum = QStringLiteral("100001")) {
        // sharedInstance hands back the same window on every call (see the takeover test), so a
        // later setIDNum on it switches bills.
        window = frmRefundVoucher::sharedInstance(nullptr);
        window->setIDNum(idNum);
        window->setHospNum(idNum == "100001" ? "H0001" : "H0002");
        window->setAccountNum("C0002");
        // The bill total read from gBilling becomes the window's hospital bill. For 100001 that is
        // 1,250.00, which New shows as an excess of -1,250.00.
        window->setHospitalBill(app::gBilling->TotalBill(idNum));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    // Focus and selectAll make the typed text replace the box's contents instead of being added to
    // them.
    void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // Reads which admission a voucher number is stored under; a missing row reads as an empty
    // string.
    QString voucherIdNum(const QString& number) {
        return db.scalar("SELECT IDNum FROM Billing..tbBillRefundVoucher WHERE VoucherNum = ?",
                         {number})
            .toString();
    }

    // Voucher 00000001B of 1,250.00 on admission 100001, made out to ROSA.
    void issueRosasVoucher() {
        // Issues voucher "NEW" through the store, which gives it the first number, 00000001B, as
        // the later tests expect. The callback saves the numbered voucher and returns true to
        // accept it. The ASSERT aborts only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        accounts::RefundStore store(app::session());
        accounts::RefundVoucher v{"NEW",   "100001", "H0001", 1250,   "A",   "",
                                  "C0002", 0,        "ROSA",  "SELF", "1001"};
        ASSERT_EQ(store.issue(v, {"C0002", 0, "", false, "1001"},
                              [&](const accounts::RefundVoucher& s) {
                                  store.saveVoucher(s);
                                  return true;
                              }),
                  accounts::RefundStore::Outcome::Issued);
    }

    QPointer<frmRefundVoucher> window;
};

TEST_F(RefundWindow, NewProfessionalFeeRefundWithWithholdingIsPostedAndPrinted) {
    open();
    EXPECT_EQ(window->windowTitle(), "Refund Voucher: 100001");
    EXPECT_FALSE(window->cmdIssue->isEnabled());
    EXPECT_FALSE(window->txtAmount->isEnabled());
    EXPECT_TRUE(sessionRemarks().endsWith("Click Refund Voucher for Patient.# 100001;"));

    // New proposes the whole excess, 1,250.00, as the amount and locks the number box on "NEW".
    window->cmdNew->click();
    EXPECT_EQ(window->lblExcess->text(), "-1,250.00");
    EXPECT_EQ(window->txtRvNum->text(), "NEW");
    EXPECT_TRUE(window->txtRvNum->isReadOnly());
    EXPECT_EQ(window->txtAmount->text(), "1,250.00");
    EXPECT_FALSE(window->cmdNew->isEnabled());

    type(window->txtAmount, "1000");
    // The third option makes refundType() "C" and enables the doctor frame, yet the stored
    // RefundType checked below is "D".
    window->optRefundType[2]->click();
    EXPECT_TRUE(window->frameDoctor->isEnabled());
    EXPECT_EQ(window->refundType(), "C");
    EXPECT_EQ(window->findChild<QLineEdit*>("txtSpecification"), window->txtSpecification);
    window->txtDoctor->setText("D04");
    pickFirst();
    responder.answer(ui::Answer::Yes);
    // The doctor lookup, answered Yes, withholds 100.00 from the 1,000.00 typed, leaving a payment
    // of 1,000.00 − 100.00 = 900.00.
    window->cmdDoctorHelp->click();
    EXPECT_EQ(window->lblDoctor->text(), "DR. SALAZAR, RODRIGO");
    EXPECT_EQ(window->txtWithHoldingTax->text(), "100.00");
    EXPECT_EQ(window->txtPayment->text(), "900.00");
    type(window->txtRecipient, "O'NEIL");

    capturePrint();
    window->cmdIssue->click();
    EXPECT_TRUE(messages().contains("Data was successfully saved."));
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(printedCaption, "Refund Voucher");
    EXPECT_TRUE(printed.contains("R.V. No.: 00000001B"));
    EXPECT_TRUE(printed.contains("Recipient: O'NEIL"));
    EXPECT_TRUE(printedItems.contains("Posted WD (D04): 100.00"));
    // Issue posts three daily bill rows under the voucher number, one each for RV, FP and WD.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = '00000001B' "
                    "AND AccountNum = 'C0002' AND RevenueID IN ('RV', 'FP', 'WD')"),
              3);
    EXPECT_EQ(db.scalar("SELECT RefundType FROM Billing..tbBillRefundVoucher").toString(), "D");
    EXPECT_TRUE(sessionRemarks().endsWith("Save Refund Voucher for Patient.# 100001 RV#: 00000001B;"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->newVoucherMode());
}

// The recipient as the clerk pastes it from a letter: its line break and tab are blanks, and a
// name longer than the column keeps is refused whole rather than cut to fit.
TEST_F(RefundWindow, APastedRecipientIsOneLineAndNeverCut) {
    ui::guardTypedText(); // as the program's start does
    const auto paste = [](QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    };
    open();
    window->cmdNew->click();
    window->optRefundType[0]->click();
    // 39 characters, beyond the 30 both columns keep. Recipient is checked first, so the
    // relationship message can only come once the recipient fits.
    const QString longName = QStringLiteral("MA. CONCEPCION DE LOS SANTOS-VILLANUEVA");
    const struct {
        QLineEdit* box;
        const char* refused;
    } boxes[] = {{window->txtRecipient, "Recipient takes at most 30 characters."},
                 {window->txtRelationship, "Relationship takes at most 30 characters."}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        paste(b.box, longName);
        EXPECT_EQ(b.box->text(), longName);
        responder.clear();
        window->cmdIssue->click();
        EXPECT_EQ(messages(), QStringList{b.refused});
        EXPECT_EQ(b.box->text(), longName);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillRefundVoucher"), 0);
        // The tab and line break in the pasted text both become single blanks, as the stored "JUAN
        // DE LA CRUZ" shows.
        paste(b.box, QStringLiteral("JUAN\tDE\nLA CRUZ"));
    }
    capturePrint();
    window->cmdIssue->click();
    EXPECT_TRUE(messages().contains("Data was successfully saved."));
    EXPECT_EQ(db.scalar("SELECT Recipient || '/' || Relationship FROM "
                        "Billing..tbBillRefundVoucher")
                  .toString(),
              "JUAN DE LA CRUZ/JUAN DE LA CRUZ");
}

TEST_F(RefundWindow, AFailedPostingLeavesTheNewVoucherAsPrepared) {
    // Refuses daily bill inserts whose RefNum ends in B, so the voucher posting fails after the
    // voucher is numbered. The voucher row and the number series are both rolled back, and the
    // window stays in new mode.
    testkit::refuseWrites(app::session(), "refuse", "Billing..tbBillDailyBill", "INSERT",
                          "posting refused", "NEW.RefNum LIKE '%B'");
    open();
    window->cmdNew->click();
    window->optRefundType[0]->click();
    window->cmdIssue->click();
    EXPECT_FALSE(messages().contains("Data was successfully saved."));
    EXPECT_TRUE(messages().join(u'\n').contains("posting refused"));
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillRefundVoucher"), 0);
    EXPECT_TRUE(db.scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").isNull());
    EXPECT_FALSE(sessionRemarks().contains("Save Refund Voucher"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->txtRvNum->text(), "NEW");
    EXPECT_TRUE(window->txtRvNum->isReadOnly());
    EXPECT_TRUE(window->newVoucherMode());
}

// Notes whether the session was inside a transaction when a box came, and answers as the
// fixture's responder does.
class TransactionWatch : public ui::Responder {
public:
    // m_answers is declared before m_scope, so it is bound before m_scope takes this watch in as
    // the responder for the watch's lifetime.
    explicit TransactionWatch(ui::Responder& answers) : m_answers(answers), m_scope(*this) {}
    ui::Answer message(const QString& title, const QString& text, ui::Icon icon,
                       ui::Buttons buttons, std::optional<ui::Answer> defaultButton) override {
        // Sticky: once any message arrives inside a transaction, the flag stays true.
        heldWhileTold = heldWhileTold || app::session().inTransaction();
        return m_answers.message(title, text, icon, buttons, defaultButton);
    }
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText, bool password) override {
        heldWhileTold = heldWhileTold || app::session().inTransaction();
        return m_answers.input(title, prompt, defaultText, password);
    }
    // Modal dialogs are passed straight through without checking the transaction.
    int showModal(QDialog& dialog) override { return m_answers.showModal(dialog); }

    bool heldWhileTold = false;

private:
    ui::Responder& m_answers;
    ui::ResponderScope m_scope;
};

// The refusal is told after the rollback: a box inside the save would hold every other
// workstation's save while the clerk reads it.
TEST_F(RefundWindow, ARefusedVoucherIsToldWithNothingHeldAndNothingSaved) {
    testkit::refuseWrites(app::session(), "refuse", "Billing..tbBillRefundVoucher", "INSERT",
                          "voucher refused");
    open();
    window->cmdNew->click();
    window->optRefundType[0]->click();
    TransactionWatch watch(responder);
    window->cmdIssue->click();
    EXPECT_FALSE(watch.heldWhileTold);
    EXPECT_TRUE(messages().join(u'\n').contains("voucher refused"))
        << messages().join(u'\n').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillRefundVoucher"), 0);
    EXPECT_TRUE(db.scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").isNull());
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(window->txtRvNum->text(), "NEW");
}

// A voucher saved again that the database refuses is told in one message: the data layer's
// own, alone, where it says what happened and what to do; else the refusal's words and that
// nothing was saved.
TEST_F(RefundWindow, AFailedSaveIsToldInOneMessage) {
    ASSERT_NO_FATAL_FAILURE(issueRosasVoucher());
    const auto saveAgain = [this] {
        open();
        // Searches the stored voucher, changes its recipient and issues it again; the messages
        // shown during Issue are returned.
        type(window->txtRvNum, "00000001B");
        window->cmdSearch->click();
        type(window->txtRecipient, "MARY O'NEIL");
        responder.clear();
        window->cmdIssue->click();
        return messages();
    };
    const bool server = testkit::onServer();
    // A folder, or a server, that takes no writes.
    app::session().execute(server ? "SET default_transaction_read_only = on"
                                  : "PRAGMA query_only = 1");
    const QStringList readOnly = saveAgain();
    // Writes are turned back on before the assertions below, so a failed ASSERT cannot leave the
    // session read-only for later steps.
    app::session().execute(server ? "SET default_transaction_read_only = off"
                                  : "PRAGMA query_only = 0");
    ASSERT_EQ(readOnly.size(), 1) << readOnly.join('\n').toStdString();
    EXPECT_TRUE(readOnly[0].contains(server ? "read-only" : "cannot be written"))
        << readOnly[0].toStdString();
    EXPECT_FALSE(readOnly[0].contains("Data is not successfully saved"))
        << readOnly[0].toStdString();

    testkit::refuseWrites(app::session(), "refuse", "Billing..tbBillRefundVoucher", "UPDATE",
                          "voucher refused.");
    // Here the refusal's words come first, followed by the fixed sentence that nothing was saved.
    EXPECT_EQ(saveAgain(), QStringList{"voucher refused. Data is not successfully saved. Please "
                                       "try again."});
    // Neither failed save changed the recipient stored by issueRosasVoucher.
    EXPECT_EQ(db.scalar("SELECT Recipient FROM Billing..tbBillRefundVoucher").toString(), "ROSA");
}

TEST_F(RefundWindow, ATypeChosenAfterAFailedSearchSavesNothing) {
    open();
    // Return runs a search for "new". It finds nothing, so choosing a type afterwards enables
    // Issue but Issue only repeats the same message.
    type(window->txtRvNum, "new");
    QTest::keyClick(window->txtRvNum, Qt::Key_Return);
    EXPECT_TRUE(messages().contains("Refund Voucher Number does not exists."));
    window->optRefundType[0]->click();
    EXPECT_TRUE(window->cmdIssue->isEnabled());
    responder.clear();
    window->cmdIssue->click();
    EXPECT_EQ(messages(), QStringList{"Refund Voucher Number does not exists."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillRefundVoucher"), 0);
    EXPECT_TRUE(db.scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").isNull());
    EXPECT_EQ(prints, 0);
}

TEST_F(RefundWindow, AVoucherOfAnotherBillIsSavedAgainOnItsOwnBillWithoutPosting) {
    ASSERT_NO_FATAL_FAILURE(issueRosasVoucher());
    open("100002");
    // The search upper-cases the typed number and locks the amount and the refund type of the
    // found voucher.
    type(window->txtRvNum, "00000001b");
    window->cmdSearch->click();
    EXPECT_EQ(window->txtRvNum->text(), "00000001B");
    EXPECT_EQ(window->txtAmount->text(), "1,250.00");
    EXPECT_EQ(window->lblExcess->text(), "-1,250.00");
    EXPECT_TRUE(window->optRefundType[0]->isChecked());
    EXPECT_FALSE(window->frameRefundType->isEnabled());
    EXPECT_TRUE(window->txtAmount->isReadOnly());
    type(window->txtRecipient, "MARY O'NEIL");
    capturePrint();
    window->cmdIssue->click();
    // The voucher stays on admission 100001. It keeps its one posting and the series stays at 1.
    // It is printed without a success message.
    EXPECT_EQ(voucherIdNum("00000001B"), "100001");
    EXPECT_EQ(db.scalar("SELECT Recipient FROM Billing..tbBillRefundVoucher").toString(),
              "MARY O'NEIL");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = '00000001B'"), 1);
    EXPECT_EQ(db.scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").toInt(), 1);
    EXPECT_FALSE(messages().contains("Data was successfully saved."));
    EXPECT_EQ(prints, 1);
    EXPECT_TRUE(printed.contains("Admission #: 100001"));
}

TEST_F(RefundWindow, AZeroAmountIsRefusedAndTheClickThatLeftItDoesNothing) {
    open();
    window->cmdNew->click();
    window->optRefundType[0]->click();
    // After the refusal the amount box reads -1,250.00, and the click saved nothing.
    type(window->txtAmount, "0");
    responder.clear();
    window->cmdIssue->click();
    EXPECT_EQ(messages(), QStringList{"Zero (0) amount is not allowed."});
    EXPECT_EQ(window->txtAmount->text(), "-1,250.00");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillRefundVoucher"), 0);
}

TEST_F(RefundWindow, ARefundAboveTheExcessOrNotAnAmountIsRefusedAndNothingIsSaved) {
    open();
    window->cmdNew->click();
    window->optRefundType[0]->click();
    // The excess is 1,250.00, so even 1,250.01 is over it. 1e20, "1,2,3" and "abc" are not
    // accepted as amounts at all.
    const std::pair<const char*, const char*> refused[] = {
        {"5000", "Amount to Refund cannot be greater than what is left to refund: 1,250.00."},
        {"1,250.01", "Amount to Refund cannot be greater than what is left to refund: 1,250.00."},
        {"1e20", "Please check the amount entered!"},
        {"1,2,3", "Please check the amount entered!"},
        {"abc", "Please check the amount entered!"},
    };
    for (const auto& [amount, message] : refused) {
        window->txtAmount->setText(amount);
        responder.clear();
        window->cmdIssue->click();
        EXPECT_EQ(messages(), QStringList{message}) << amount;
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillRefundVoucher"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'RV'"), 0);
    EXPECT_TRUE(db.scalar("SELECT LastRVNum FROM Billing..tbBillRefundVoucherNumber").isNull());

    // Exactly the excess saves, bringing the admission's total bill to 0.
    window->txtAmount->setText("1,250.00");
    capturePrint();
    window->cmdIssue->click();
    EXPECT_TRUE(messages().contains("Data was successfully saved."));
    EXPECT_EQ(app::gBilling->TotalBill("100001"), 0);
}

TEST_F(RefundWindow, TheOpenWindowTakenOverForAnotherBillStartsAgain) {
    open();
    window->cmdNew->click();
    window->optRefundType[2]->click();
    frmRefundVoucher* again = frmRefundVoucher::sharedInstance(nullptr);
    EXPECT_EQ(again, window.data());
    // The same admission keeps new mode and the chosen type; another admission clears both and
    // logs a new session remark.
    again->setIDNum("100001"); // the same bill keeps its state
    EXPECT_TRUE(window->newVoucherMode());
    again->setIDNum("100002");
    EXPECT_EQ(window->windowTitle(), "Refund Voucher: 100002");
    EXPECT_FALSE(window->newVoucherMode());
    EXPECT_EQ(window->refundType(), "");
    EXPECT_TRUE(window->cmdNew->isEnabled());
    EXPECT_FALSE(window->cmdIssue->isEnabled());
    EXPECT_EQ(window->txtRvNum->text(), "");
    EXPECT_TRUE(sessionRemarks().endsWith("Click Refund Voucher for Patient.# 100002;"));
}

// An empty number-series table makes New refuse and close the window.
TEST_F(RefundWindow, NewRefusesWithoutTheNumberSeries) {
    db.execute("DELETE FROM Billing..tbBillRefundVoucherNumber");
    open();
    window->cmdNew->click();
    EXPECT_EQ(messages(), QStringList{"Refund Voucher Number table is not initialized.\n"
                                      "Please contact your EDP Administrator."});
    EXPECT_FALSE(window->isVisible());
}

} // namespace
