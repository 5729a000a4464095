/*
 * Drives the open in-patient workspace from the keyboard. Each test focuses a widget, sends one
 * key with QTest, and checks the bill mode, the current tab, the direct-print flag or the prompts
 * the scripted responder recorded. WorkspaceKeys opens the first window under a temporary HOME and
 * restores the old HOME in TearDown, so a direct print writes into a folder that goes away with
 * the fixture. SecondGenerationKeys opens the shell through openSecond and checks the same key
 * table there. Cases clear the responder before pressing, so each check sees only what that key
 * produced.
 */
#include "app/window_registry.h"
#include "inpatient/transaction_entry_page.h"
#include "open_workspace.h"
#include "workspace/admission_header_panel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The keys of the open in-patient workspace, pressed where a clerk's focus would be.
class WorkspaceKeys : public testkit::OpenWorkspaceTest {
protected:
    // The base SetUp runs first. HOME is then swapped before open(), so the window is built after
    // the new value is in place. The window is shown and made active before any key is pressed,
    // because press relies on setFocus reaching a widget of a visible, active window.
    void SetUp() override {
        OpenWorkspaceTest::SetUp();
        // A direct print writes its file into the documents folder of this home.
        m_home = qgetenv("HOME");
        // The old HOME is saved into m_home first so that TearDown can put it back; the
        // QTemporaryDir member supplies a fresh path for each test.
        qputenv("HOME", home.path().toLocal8Bit());
        open();
        window->show();
        QApplication::setActiveWindow(window);
    }
    void TearDown() override {
        // HOME is restored before the base TearDown, so teardown work and later tests see the real
        // value again.
        qputenv("HOME", m_home);
        OpenWorkspaceTest::TearDown();
    }

    // The admission-number box of the header is the widget most keys are pressed from, standing in
    // for where a clerk's focus rests.
    QLineEdit* header() { return child<QLineEdit>(QStringLiteral("txtIDNum")); }
    inpatient::TransactionEntryPage* entry() { return window->transactionEntryPage(); }
    // Focus is set before the click so the key is delivered where the test names; the int key is
    // cast to Qt::Key because the cases store keys as plain ints.
    void press(QWidget* focus, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }
    // Keeps only the titles of Modal prompts, in the order the responder recorded them; the
    // statement test uses this to tell whether a "Footer" dialog appeared.
    QStringList modals() const {
        QStringList out;
        for (const ui::Prompt& p : responder.prompts())
            if (p.kind == ui::Prompt::Kind::Modal)
                out << p.title;
        return out;
    }
    // Cancelling the entry returns to the first page and re-enables both mode buttons; clearing
    // the responder afterwards keeps any prompt raised by the cancel out of the next case.
    void backToFirstPage() {
        entry()->cmdCancel_Click();
        responder.clear();
    }

    QTemporaryDir home;

private:
    QByteArray m_home;
};

// F3 is tried twice, once plain and once with Shift, and each time must give UPDATE BILL on tab 2.
// The test then cancels back, so afterwards F4 gives ADJUST BILL and F3 is the dead key.
TEST_F(WorkspaceKeys, TheModeKeysPressTheirButtonsOnlyWhileEnabled) {
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        press(header(), Qt::Key_F3, modifiers);
        EXPECT_EQ(window->state().BillMode, QStringLiteral("UPDATE BILL"));
        EXPECT_EQ(tabs()->currentIndex(), 2);
        // In the middle of an entry the other mode's button is disabled, and so is its key.
        press(header(), Qt::Key_F4);
        EXPECT_EQ(window->state().BillMode, QStringLiteral("UPDATE BILL"));
        backToFirstPage();
    }
    // Once back on the first page both buttons are enabled again, so F4 takes effect; the F3 after
    // it is ignored because the entry now running disables its button.
    press(header(), Qt::Key_F4);
    EXPECT_EQ(window->state().BillMode, QStringLiteral("ADJUST BILL"));
    press(header(), Qt::Key_F3);
    EXPECT_EQ(window->state().BillMode, QStringLiteral("ADJUST BILL"));
}

// Two filled rows and a third in progress. Escape inside the entry box must leave the window open
// and clear only row 3; a later Escape on the header closes the window after the queued Yes.
TEST_F(WorkspaceKeys, EscapeInTheEntryBoxDropsTheCellAndElsewhereClosesTheWindow) {
    press(header(), Qt::Key_F3);
    auto* grid = entry()->grid;
    grid->setCell(1, workspace::colDeptCode, QStringLiteral("LB"));
    grid->setCell(2, workspace::colDeptCode, QStringLiteral("XR"));
    grid->setCurrentCell(3, workspace::colDeptCode);
    // EnterCell opens the revenue entry box over row 3, so the typed "US" goes into that box and
    // not into the grid.
    grid->EnterCell();
    QTest::keyClicks(grid->txtRevenueEntry, QStringLiteral("US"));
    press(grid->txtRevenueEntry, Qt::Key_Escape);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(grid->cell(1, workspace::colDeptCode), QStringLiteral("LB"));
    EXPECT_EQ(grid->cell(2, workspace::colDeptCode), QStringLiteral("XR"));
    EXPECT_EQ(grid->cell(3, workspace::colDeptCode), QString());

    responder.answer(ui::Answer::Yes);  // two lines typed: the clerk is asked first
    press(header(), Qt::Key_Escape);
    // Processing events lets a deferred close or deletion finish before the check; the check
    // accepts either a destroyed window or a hidden one.
    QCoreApplication::processEvents();
    EXPECT_TRUE(!window || !window->isVisible());
}

// With Shift held, F10 and F5 pick the summary statement and F9 and F7 the ledger by date; F10 and
// F9 also set the direct-print flag. The cases run in that order, so the flag ends false after F7,
// which the disabled-button check relies on.
TEST_F(WorkspaceKeys, TheStatementKeysSetTheDirectPrintFlagAndPressTheirButton) {
    // "Summary" shows the footer first; "by Date" goes straight for its ledger.
    const auto byDate = [this] {
        // A run counts as "by date" when it recorded some prompt but no Footer modal; an empty
        // prompt list counts as neither.
        return !responder.prompts().isEmpty() && !modals().contains(QStringLiteral("Footer"));
    };
    // One key with the flag value it must leave and whether it goes through the summary's Footer
    // dialog.
    struct Case {
        int key;
        bool direct;
        bool summary;
    };
    for (const Case& c : {Case{Qt::Key_F10, true, true}, Case{Qt::Key_F5, false, true},
                          Case{Qt::Key_F9, true, false}, Case{Qt::Key_F7, false, false}}) {
        responder.clear();
        press(header(), c.key, Qt::ShiftModifier);
        EXPECT_EQ(window->state().DirectPrintSOA, c.direct) << c.key;
        EXPECT_EQ(modals().contains(QStringLiteral("Footer")), c.summary) << c.key;
        EXPECT_EQ(byDate(), !c.summary) << c.key;
    }
    // A disabled button leaves the flag as it was and prints nothing.
    window->cmdStatementOfAccounts(4)->setEnabled(false);
    responder.clear();
    press(header(), Qt::Key_F10);
    EXPECT_FALSE(window->state().DirectPrintSOA);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

// A discharge notice row for admission 100001 with status 'R' is seeded before F6. With tab 3
// disabled the key leaves tab 0 current; once it is enabled again, F6 moves to tab 3.
TEST_F(WorkspaceKeys, F6OpensTheHbpsPageUnlessItIsSwitchedOff) {
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, RecordStatus) "
               "VALUES ('100001', 'R')");
    tabs()->setTabEnabled(3, false);
    press(header(), Qt::Key_F6);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    tabs()->setTabEnabled(3, true);
    press(header(), Qt::Key_F6);
    EXPECT_EQ(tabs()->currentIndex(), 3);
}

// Ctrl+Shift+L, F8 and F12 must record no prompt and leave tab 0 current. Only Ctrl+L without
// Shift locks, and it records exactly one prompt whose text is the form name frmStandBy.
TEST_F(WorkspaceKeys, TheLockNeedsControlAloneAndOtherKeysDoNothing) {
    press(header(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    press(header(), Qt::Key_F8);
    press(header(), Qt::Key_F12);
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(tabs()->currentIndex(), 0);
    press(header(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].text, QStringLiteral("frmStandBy"));
}

TEST_F(WorkspaceKeys, F1OpensTheMasterFileOfTheAdmission) {
    QStringList received;
    app::windows().addWindow(QStringLiteral("frmMasterFileRegistration"), [&received](QWidget*) {
        auto* master = new QWidget;
        // The properties arrive before the window shows; record them in the order set.
        struct Recorder : QObject {
            QStringList& out;
            // The recorder is parented to the master widget, so it is deleted with it, and it
            // writes into the test's local list by reference.
            Recorder(QStringList& o, QObject* parent) : QObject(parent), out(o) {}
            bool eventFilter(QObject* watched, QEvent* event) override {
                // Setting a dynamic property with QObject::setProperty sends
                // QEvent::DynamicPropertyChange, which is the only event recorded; the value is
                // read back from the watched object.
                if (event->type() == QEvent::DynamicPropertyChange) {
                    const auto* change = static_cast<QDynamicPropertyChangeEvent*>(event);
                    out << QString::fromLatin1(change->propertyName()) + "=" +
                               watched->property(change->propertyName()).toString();
                }
                // Returning false lets every event, including the recorded ones, carry on to the
                // widget.
                return false;
            }
        };
        master->installEventFilter(new Recorder(received, master));
        return master;
    });
    press(header(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(received, (QStringList{"HospNum=H0001", "AdmissionNumber=100001"}));
    // Any top-level widget carrying AdmissionNumber other than the workspace is a master window
    // this test opened; deleteLater removes it so it does not outlive the test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->property("AdmissionNumber").isNull() && w != window)
            w->deleteLater();
}

TEST_F(WorkspaceKeys, F11AsksForTheRefundVoucherByName) {
    // No window is registered under frmRefundVoucher here, so F11 yields exactly the registry's
    // not-available message for that name.
    press(header(), Qt::Key_F11);
    EXPECT_EQ(responder.texts(),
              QStringList{app::WindowRegistry::notAvailableMessage("frmRefundVoucher")});
}

// The same key table in the second generation's workspace.
class SecondGenerationKeys : public testkit::OpenWorkspaceTest {
protected:
    // The second-generation setup has no HOME swap. It shows the shell and makes it active so that
    // press can focus its widgets.
    void SetUp() override {
        OpenWorkspaceTest::SetUp();
        openSecond();
        shell->show();
        QApplication::setActiveWindow(shell);
    }

    QLineEdit* header() { return child<QLineEdit>(QStringLiteral("txtIDNum")); }
    // This press takes no modifiers, so the second-generation cases press their keys bare.
    void press(QWidget* focus, int key) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(key));
    }
};

TEST_F(SecondGenerationKeys, TheModeKeysPressTheirButtonsOnlyWhileEnabled) {
    // F3 gives UPDATE BILL on tab 2. The F4 and F3 that follow must leave the mode unchanged and
    // record no prompt.
    press(header(), Qt::Key_F3);
    EXPECT_EQ(shell->state().BillMode, QStringLiteral("UPDATE BILL"));
    EXPECT_EQ(tabs()->currentIndex(), 2);
    press(header(), Qt::Key_F4);
    press(header(), Qt::Key_F3);
    EXPECT_EQ(shell->state().BillMode, QStringLiteral("UPDATE BILL"));
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(SecondGenerationKeys, StatementKeysSetDirectPrintingAndPressTheirButtons) {
    struct Case {
        int key;
        const char* file; // the template of the statement the key's button prints
        bool direct;      // the direct-print flag the key leaves
    };
    // This fixture ships no templates: the run reaching the template is what is shown.
    for (const Case& c : {Case{Qt::Key_F10, "SOA_Summarized_Block.rpt", true},
                          Case{Qt::Key_F5, "SOA_Summarized_Block.rpt", false},
                          Case{Qt::Key_F9, "StatementOfAccountPatientsLedgerByDate.rpt", true},
                          Case{Qt::Key_F7, "StatementOfAccountPatientsLedgerByDate.rpt", false}}) {
        responder.clear();
        responder.answer(ui::Answer::No);
        press(header(), c.key);
        // value() on an empty list returns an empty string, so a key that recorded nothing fails
        // the check instead of indexing past the end.
        EXPECT_TRUE(responder.texts().value(responder.texts().size() - 1).contains(
            QString::fromLatin1(c.file)))
            << c.key;
        EXPECT_EQ(shell->state().DirectPrintSOA, c.direct) << c.key;
    }
    // F11 in this workspace gives the same not-available message and does not change the current
    // tab.
    responder.clear();
    press(header(), Qt::Key_F11);
    EXPECT_EQ(responder.texts(),
              QStringList{app::WindowRegistry::notAvailableMessage("frmRefundVoucher")});
    EXPECT_EQ(tabs()->currentIndex(), 0);
    // A disabled button leaves the flag as it was and says nothing.
    shell->cmdStatementOfAccounts(4)->setEnabled(false);
    responder.clear();
    press(header(), Qt::Key_F10);
    EXPECT_FALSE(shell->state().DirectPrintSOA);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(SecondGenerationKeys, F2ClosesOrRecallsTheBill) {
    // No discharge notice row is seeded in this fixture, and F2 answers with the nurse-discharge
    // message alone.
    press(header(), Qt::Key_F2);
    EXPECT_EQ(responder.texts(), QStringList{"Patient is not yet Discharged by Nurse.\nPlease "
                                             "follow up the Nurse to clear the patient."});
}

TEST_F(SecondGenerationKeys, EscapeOnTheHeaderClosesTheWindow) {
    press(header(), Qt::Key_Escape);
    // Running only the DeferredDelete events completes a deleteLater on the shell, so the QPointer
    // can become null before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!shell || !shell->isVisible());
    // Closing must also clear the global open flag and append the close remark for admission
    // 100001 to the session remarks.
    EXPECT_FALSE(app::gInPatientOpen);
    EXPECT_TRUE(newRemarks().endsWith(QStringLiteral("Close Patient Info 100001;")));
}

} // namespace
