/*
 * Drives the reference-number dialog with Qt key and mouse events against a database seeded with
 * one charge under reference R12, and checks what the clerk sees and what reaches the report sink.
 * Each test starts with a freshly shown dialog and focus in the reference box. Leaving the box
 * with Tab runs the existence check, and OK (optOptions[0]) runs it again before printing; Esc and
 * Cancel (optOptions[1]) close without it. Prompts are read back from the fixture's responder and
 * report requests from its sink.
 */
#include "mainmenu/frmVerification.h"
#include "mainmenu_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using mainmenu::frmVerification;

class Verification : public MainMenuTest {
protected:
    // Seeds a patient, an admission and one charge of 450 under reference R12, so R12 is the only
    // number the check can find. The dialog is then built on the fixture's sink, shown, made
    // active and focused.
    void SetUp() override {
        MainMenuTest::SetUp();
        testkit::addPatient(db);
        testkit::addAdmission(db);
        testkit::addCharge(db, mm::line("100001", "LB", "CBC", "R12", 450, "2023-03-15 08:00:00"));
        d = std::make_unique<frmVerification>(nullptr, sink);
        d->show();
        // hasFocus reports true only for widgets in the active window, so every later focus check
        // depends on this line.
        QApplication::setActiveWindow(d.get());
        d->txtRefNum->setFocus();
    }

    // Tab out of the box, as the clerk leaves it.
    void leaveBox() {
        QTest::keyClick(d->txtRefNum, Qt::Key_Tab);
        // Lets events posted by the focus change run before the test reads prompts or focus.
        QCoreApplication::processEvents();
    }

    // Owns the dialog for a single test; it is destroyed along with the fixture.
    std::unique_ptr<frmVerification> d;
};

TEST_F(Verification, ShowsItsCaptions) {
    EXPECT_EQ(d->lblTitle->text(), "Verification");
    // Compared as literal text, including the double space before "or".
    EXPECT_EQ(d->Label3[2]->text(), "Enter Reference Number  or <ESC>/Cancel to exit");
    EXPECT_EQ(d->Label3[0]->text(), "Reference #: ");
    EXPECT_EQ(d->optOptions[0]->objectName(), "optOptions_0");
    EXPECT_TRUE(d->txtRefNum->hasFocus());
}

// A number pasted longer than the stored one is kept whole and refused with the limit named,
// on leaving the box and at OK: nothing is looked up under a number cut behind the clerk's back.
TEST_F(Verification, ANumberLongerThanTenCharactersIsRefusedNotCut) {
    // Eleven characters, one more than the ten the warning names.
    QApplication::clipboard()->setText("R12R12R12R1");
    QTest::keySequence(d->txtRefNum, QKeySequence::Paste);
    EXPECT_EQ(d->txtRefNum->text(), "R12R12R12R1");
    leaveBox();
    // Exactly one prompt, so the length refusal stands in for the lookup rather than adding a
    // not-found message.
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Warning!");
    EXPECT_EQ(responder.prompts()[0].text, "Reference # takes at most 10 characters.");
    EXPECT_TRUE(d->txtRefNum->hasFocus());
    // Cleared so that only the prompts raised by OK are counted next.
    responder.clear();
    QTest::mouseClick(d->optOptions[0], Qt::LeftButton);
    EXPECT_EQ(responder.texts(), QStringList{"Reference # takes at most 10 characters."});
    EXPECT_TRUE(sink.sent.isEmpty());
    EXPECT_TRUE(d->isVisible());
    responder.clear();
    // With a known number of legal length, the same OK raises no prompt and sends one report.
    d->txtRefNum->setText("R12");
    QTest::mouseClick(d->optOptions[0], Qt::LeftButton);
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(sink.sent.size(), 1);
}

TEST_F(Verification, TypedLettersAreUpperCasedAndApostrophesDropped) {
    // The apostrophe is dropped and the letters raised as they are typed, so r1'2 becomes R12.
    QTest::keyClicks(d->txtRefNum, "r1'2");
    EXPECT_EQ(d->txtRefNum->text(), "R12");
}

TEST_F(Verification, EnterChecksAKnownNumberAndMovesOn) {
    QTest::keyClicks(d->txtRefNum, "r12");
    // Enter runs the check; for the known R12 it raises no prompt and moves focus to OK.
    QTest::keyClick(d->txtRefNum, Qt::Key_Return);
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_TRUE(d->optOptions[0]->hasFocus());
}

TEST_F(Verification, AnUnknownNumberIsSaidAndKeepsTheFocus) {
    // R13 was never seeded, so the lookup fails and focus is put back in the box.
    QTest::keyClicks(d->txtRefNum, "R13");
    leaveBox();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Notification");
    EXPECT_EQ(responder.prompts()[0].text, "Document doesn't exist!");
    EXPECT_TRUE(d->txtRefNum->hasFocus());
}

TEST_F(Verification, AClickOnOkThatLeavesAnUnknownNumberPrintsNothing) {
    QTest::keyClicks(d->txtRefNum, "R13");
    // OK runs the same check first; the failure stops the report, and the dialog stays open with
    // focus in the box.
    QTest::mouseClick(d->optOptions[0], Qt::LeftButton);
    EXPECT_EQ(responder.texts(), QStringList{"Document doesn't exist!"});
    EXPECT_TRUE(sink.sent.isEmpty());
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->txtRefNum->hasFocus());
}

TEST_F(Verification, APastedNumberWithBlanksIsCheckedAndPrintedTrimmed) {
    // setText skips the typed filtering, so the blanks reach the check; both the lookup and the
    // first report value use the trimmed R12.
    d->txtRefNum->setText(" R12 ");
    QTest::mouseClick(d->optOptions[0], Qt::LeftButton);
    EXPECT_TRUE(responder.prompts().isEmpty());
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, "Verification.rpt");
    EXPECT_EQ(sink.sent[0].values, QVariantList({"R12", "Rizal Ave."}));
    EXPECT_EQ(sink.sent[0].caption, "List of Transactions");
    EXPECT_TRUE(sink.sent[0].modal);
    // After printing the dialog hides, and no override cursor is left set.
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Verification, EscClosesAtOnceWithoutTheCheck) {
    QTest::keyClicks(d->txtRefNum, "R13");
    // Esc closes the dialog even with an unknown number in the box, and neither checks nor prints.
    QTest::keyClick(d->txtRefNum, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_TRUE(sink.sent.isEmpty());
}

TEST_F(Verification, CancelClosesWithoutTheCheck) {
    QTest::keyClicks(d->txtRefNum, "R13");
    // optOptions[1] is Cancel.
    QTest::mouseClick(d->optOptions[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(Verification, AnEmptyBoxIsCheckedToo) {
    // An empty box is looked up like any other value and reported as not found; there is no
    // separate message for a blank number.
    leaveBox();
    EXPECT_EQ(responder.texts(), QStringList{"Document doesn't exist!"});
}

TEST_F(Verification, APastedApostropheIsBoundNeverSpliced) {
    // A charge whose reference holds an apostrophe; setText keeps the apostrophe that typing would
    // drop.
    testkit::addCharge(db, mm::line("100001", "LB", "FBS", "R'1", 320, "2023-03-15 09:00:00"));
    d->txtRefNum->setText("R'1");
    leaveBox();
    EXPECT_TRUE(responder.prompts().isEmpty());
    // This text finds no document, so it is matched as a plain value and its quotes do not change
    // the query.
    d->txtRefNum->setText("X'OR'1'='1");
    d->txtRefNum->setFocus();
    leaveBox();
    EXPECT_EQ(responder.texts(), QStringList{"Document doesn't exist!"});
}

TEST_F(Verification, ADatabaseErrorIsShownAndLetsTheFocusGo) {
    // Dropping the table makes the lookup fail.
    db.execute("DROP TABLE Billing..tbBillOPDailyOut");
    QTest::keyClicks(d->txtRefNum, "R12");
    leaveBox();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Error");
    // After an Error prompt the box does not hold focus, and the busy cursor is restored.
    EXPECT_FALSE(d->txtRefNum->hasFocus());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
