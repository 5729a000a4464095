/*
 * Tests what each workspace page loads when it is selected by tab or by SelectPage: the rights
 * check on Request for Payment, the discharge notice fields and Print/Revoke buttons on HBPS, the
 * two payer lists, and the audit remark each page writes. Most tests insert a notice, charges or
 * payments before open() so the workspace reads them on load. newRemarks() shows only the remarks
 * written after open(). The last test builds a ClearancePage alone and checks its captions.
 */
#include "app/application_title.h"
#include "app/user_rights.h"
#include "inpatient/clearance_page.h"
#include "open_workspace.h"
#include "ui/ctlGrid.h"
#include "ui/tally_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

class PageLoading : public testkit::OpenWorkspaceTest {
protected:
    void notice(const char* status, const char* billedDate = nullptr) {
        // The notice has padded remarks and diagnosis, a notice time of 14:30:15, no ordered date,
        // and a billed date only when one is given, so trimming, empty fields and time formats can
        // all be checked.
        db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, "
                   "OrderedDate, BilledDate, BillUpTo, Remarks, nurse, FinalDiagnosis) "
                   "VALUES ('100001', ?, '2026-12-05 14:30:15', NULL, ?, '12/05/2026 06:00 PM', "
                   "'  GO HOME  ', 'ROSA', ' FEVER ')",
                   {QString::fromLatin1(status),
                    billedDate ? QVariant(QString::fromLatin1(billedDate)) : QVariant()});
    }

    // Pages 3 and 5 both have a notice-date label: look on the page.
    QString label(const char* name, int page = 3) {
        // The label is searched for under the given tab page only. If it is missing, the failed
        // expectation is recorded and an empty text is returned so the test can go on.
        auto* found = tabs()->widget(page)->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found ? found->text() : QString();
    }
    QWidget* widget(const char* name) { return child<QWidget>(QString::fromLatin1(name)); }
};

// Rights letters are case-sensitive here: "A" is allowed and "a" is refused, as is "T". Either way
// the tab stays on page 5. A refusal shows one box with the program's title and the not-allowed
// text, and the page does not load.
TEST_F(PageLoading, PaymentRequestAsksItsRightAndStaysOpenWhenRefused) {
    open();
    const struct {
        const char* rights;
        bool allowed;
    } cases[] = {{"T", false}, {"a", false}, {"K", true}, {"S", true}, {"A", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        logInWithRights(QString::fromLatin1(c.rights));
        responder.clear();
        // The box is emptied first, so an empty text after selecting the tab proves the page did
        // not load, while an allowed load fills in 0.00.
        child<QLineEdit>(QStringLiteral("txtHospitalBill"))->clear();
        tabs()->setCurrentIndex(5);
        EXPECT_EQ(tabs()->currentIndex(), 5);
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtHospitalBill"))->text(),
                  c.allowed ? QStringLiteral("0.00") : QString());
        if (c.allowed) {
            EXPECT_TRUE(responder.prompts().isEmpty());
        } else {
            ASSERT_EQ(responder.prompts().size(), 1);
            EXPECT_EQ(responder.prompts().front().title, app::applicationTitle());
            EXPECT_EQ(responder.prompts().front().text, app::notAllowedMessage());
        }
        // Returning to tab 0 makes the next setCurrentIndex(5) a real change, because QTabWidget
        // signals only when the index changes.
        tabs()->setCurrentIndex(0);
    }
}

TEST_F(PageLoading, HbpsWithoutANoticeSaysSoAndGoesBackToTheSummary) {
    open();
    // The charge is added after open(). The bounce back to the summary reloads it, and that reload
    // is what shows the one charge.
    testkit::addCharge(db);
    tabs()->setCurrentIndex(3);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts().front().title, QStringLiteral("Notification"));
    EXPECT_EQ(responder.prompts().front().text,
              QStringLiteral("Patient has no discharge notice yet."));
    EXPECT_FALSE(widget("cmdPrint")->isEnabled());
    EXPECT_FALSE(widget("cmdRevoke")->isEnabled());
    // The summary page's own run refreshed it; the HBPS run did nothing after.
    EXPECT_EQ(child<QTreeWidget>(QStringLiteral("lvwCharges"))->topLevelItemCount(), 1);
    // Only the HBPS remark is written, because the summary's reload adds none.
    EXPECT_EQ(newRemarks(), QStringLiteral("Click HPBS Tab;"));
}

TEST_F(PageLoading, HbpsShowsTheNurseOrder) {
    // Status P with a billed date: the notice time 14:30:15 shows as 02:30:15 PM, while the billed
    // time 16:05 shows as 04:05:00 pm in lower case.
    notice("P", "2026-12-05 16:05:00");
    open();
    // Revoke starts disabled by the user's settings; status "P" enables it all the same.
    ASSERT_FALSE(widget("cmdRevoke")->isEnabled());
    // Print is disabled by hand so the test can see the page load enable it again.
    widget("cmdPrint")->setEnabled(false);
    window->SelectPage(3);
    EXPECT_EQ(tabs()->currentIndex(), 3);
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_TRUE(widget("cmdPrint")->isEnabled());
    EXPECT_TRUE(widget("cmdRevoke")->isEnabled());
    EXPECT_EQ(label("lblNoticeDate"), QStringLiteral("12/05/2026"));
    EXPECT_EQ(label("lblNoticeTime"), QStringLiteral("02:30:15 PM"));
    // The NULL ordered date and the missing operation date show as empty labels rather than a
    // default date.
    EXPECT_EQ(label("lblOrderedDate"), QString());
    EXPECT_EQ(label("lblOrderedTime"), QString());
    EXPECT_EQ(label("lblBilledDate"), QStringLiteral("12/05/2026"));
    EXPECT_EQ(label("lblBilledTime"), QStringLiteral("04:05:00 pm"));
    EXPECT_EQ(label("lblBilledUpTo"), QStringLiteral("12/05/2026 06:00 PM"));
    EXPECT_EQ(label("lblOperationDate"), QString());
    EXPECT_EQ(label("lblNoticeNurse"), QStringLiteral("ROSA"));
    EXPECT_EQ(child<QTextEdit>(QStringLiteral("txtRemarks"))->toPlainText(),
              QStringLiteral("GO HOME"));
    // The padded remarks and diagnosis are shown trimmed.
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtDiag"))->text(), QStringLiteral("FEVER"));
    EXPECT_EQ(newRemarks(), QStringLiteral("Click HPBS Tab;"));
}

// A billing date on the patient disables Print and Revoke even though the notice status is P.
TEST_F(PageLoading, HbpsButtonsOffOnceTheBillHasABillingDate) {
    notice("P");
    db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-12-06 10:00:00'");
    open();
    window->SelectPage(3);
    EXPECT_EQ(tabs()->currentIndex(), 3);
    EXPECT_FALSE(widget("cmdPrint")->isEnabled());
    EXPECT_FALSE(widget("cmdRevoke")->isEnabled());
}

// A charge of 500 less a payment of 300 shows a hospital bill of 200.00 and a deposit of 300.00.
// With no doctor's fee, the net is also 200.00.
TEST_F(PageLoading, PaymentRequestShowsTheBillAndTheNoticeDate) {
    notice("P");
    testkit::ChargeSpec charge;
    charge.amount = base::Money::fromDouble(500);
    testkit::addCharge(db, charge);
    testkit::PaymentSpec payment;
    payment.amount = base::Money::fromDouble(300);
    testkit::addPayment(db, payment);
    open();
    window->SelectPage(5);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtHospitalBill"))->text(),
              QStringLiteral("200.00"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtDeposit"))->text(), QStringLiteral("300.00"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtNetHospital"))->text(), QStringLiteral("200.00"));
    EXPECT_EQ(label("lblNoticeDate", 5), QStringLiteral("12/05/2026"));
    EXPECT_EQ(newRemarks(), QStringLiteral("Click Request for Payment Tab;"));

    // The amount to deposit is the clerk's to change, with amount keys only.
    auto* forDeposit = child<QLineEdit>(QStringLiteral("txtForDeposit"));
    forDeposit->clear();
    // Typing "1x5.5" loses the letter and keeps "15.5", so only amount characters get in.
    QTest::keyClicks(forDeposit, QStringLiteral("1x5.5"));
    EXPECT_EQ(forDeposit->text(), QStringLiteral("15.5"));
}

TEST_F(PageLoading, ConfirmationAndApprovalSlipPagesLoadTheirLists) {
    open();
    // Page 6 writes no remark and shows an empty, disabled list with eight columns.
    tabs()->setCurrentIndex(6);
    auto* confirmations = child<QTreeWidget>(QStringLiteral("lvwPxCharges"));
    EXPECT_EQ(confirmations->columnCount(), 8);
    EXPECT_EQ(confirmations->headerItem()->text(2), QStringLiteral("Ref #"));
    EXPECT_EQ(confirmations->topLevelItemCount(), 0);
    EXPECT_FALSE(confirmations->isEnabled());
    EXPECT_EQ(newRemarks(), QString());

    tabs()->setCurrentIndex(7);
    auto* slips = child<ui::ctlGrid>(QStringLiteral("grdAppSlip"));
    // With no operations, the approval slip grid holds only its header row and one blank row, with
    // row 1 current.
    EXPECT_EQ(slips->Rows(), 2);
    EXPECT_EQ(slips->Cols(), 9);
    EXPECT_EQ(slips->Row(), 1);
    EXPECT_EQ(slips->GetText(0, 1), QStringLiteral("Ref. #"));
    EXPECT_EQ(slips->GetText(0, 8), QStringLiteral("Requested By"));
    EXPECT_EQ(slips->GetText(1, 1), QString());
    EXPECT_EQ(newRemarks(), QStringLiteral("Click OR Approval Slip Tab;"));
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(PageLoading, SelectingHbpsEndsTheEntryMode) {
    // Clicking Update Bill starts the UPDATE BILL mode. Selecting HBPS ends it and enables both
    // option buttons again, while status R keeps Print disabled.
    notice("R");
    open();
    QTest::mouseClick(widget("cmdOption_0"), Qt::LeftButton);
    ASSERT_EQ(window->state().BillMode, QStringLiteral("UPDATE BILL"));
    window->SelectPage(3);
    EXPECT_EQ(window->state().BillMode, QString());
    EXPECT_TRUE(widget("cmdOption_0")->isEnabled());
    EXPECT_TRUE(widget("cmdOption_1")->isEnabled());
    EXPECT_FALSE(widget("cmdPrint")->isEnabled());
}

TEST_F(PageLoading, LoadingAPageWritesNoRemarkButItsOwn) {
    notice("P");
    open();
    // Of the pages visited in this order, only 3, 5, 7 and 1 write a remark. Each remark ends with
    // ';', so they run together in the order the pages were opened.
    for (int page : {3, 5, 6, 7, 0, 1})
        tabs()->setCurrentIndex(page);
    EXPECT_EQ(newRemarks(), QStringLiteral("Click HPBS Tab;Click Request for Payment Tab;"
                                           "Click OR Approval Slip Tab;Click Clearance Tab;"));
    EXPECT_TRUE(responder.prompts().isEmpty());
}

} // namespace

TEST(ClearancePageTexts, TheRoomPickersStandUnderTheirCaption) {
    // The page is built with no workspace, and every label text is gathered so a missing caption
    // is printed in full.
    inpatient::ClearancePage page;
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("The patient can stay in his/her room until:"))
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("EFFECTIVITY"));
    EXPECT_TRUE(texts.contains("Billing Time:"));
}
