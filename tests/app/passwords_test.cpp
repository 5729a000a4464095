/*
 * Tests the three password prompts. A table of cases checks each window's comparison function
 * alone. Widget tests then drive frmPassEntry, frmPassword and frmAcctConfirmationPassword with
 * keys and clicks while a ScriptedResponder records the boxes they show. The OPD entry checks
 * against the OPDPassword in the hospital settings row. The package prompt reports through
 * gPasswordOK and its unlocked signal. The account confirmation prompt takes its password from
 * setPassword and reports through AccessGranted.
 */
#include "app/frmAcctConfirmationPassword.h"
#include "app/frmPassEntry.h"
#include "app/frmPassword.h"
#include "app/password_rules.h"
#include "app/program_state.h"
#include "app/window_registry.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

enum class Window { PassEntry, Password, Confirmation };

struct PasswordCase {
    Window window;
    QVariant expected;
    const char* typed;
    bool accepted;
};

class PasswordRules : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordRules, CompareAsEachWindowDoes) {
    const PasswordCase& c = GetParam();
    const QString typed = QString::fromLatin1(c.typed);
    switch (c.window) {
    case Window::PassEntry:
        EXPECT_EQ(app::opdPasswordMatches(c.expected, typed), c.accepted);
        break;
    case Window::Password:
        EXPECT_EQ(app::packagePasswordMatches(typed), c.accepted);
        break;
    case Window::Confirmation:
        EXPECT_EQ(app::confirmationPasswordMatches(c.expected.toString(), typed), c.accepted);
        break;
    }
}

// The OPD comparison is case-sensitive and refuses an empty entry when nothing is stored. The
// package comparison never sees the expected column: it accepts " torvine" but refuses "TORVINE"
// without the leading space. The confirmation comparison ignores case, matches two empty strings
// and refuses a prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordRules,
    ::testing::Values(PasswordCase{Window::PassEntry, "Abc1", "abc1", false},
                      PasswordCase{Window::PassEntry, "Abc1", "Abc1", true},
                      PasswordCase{Window::PassEntry, QVariant(), "", false},
                      PasswordCase{Window::Password, " TORVINE", "TORVINE", false},
                      PasswordCase{Window::Password, " TORVINE", " torvine", true},
                      PasswordCase{Window::Confirmation, "", "", true},
                      PasswordCase{Window::Confirmation, "Audit", "AUDIT", true},
                      PasswordCase{Window::Confirmation, "Audit", "Audi", false}));

class PassEntry : public SessionTest {
protected:
    void SetUp() override {
        logIn();
        // The settings row the prompt reads its password from; one test deletes it to show what
        // happens without it.
        db.execute("INSERT INTO Patient_Data..tbHospitalInfo (OPDPassword) VALUES ('Opd1')");
    }
    // Declared before the prompt so it is built first and destroyed last, outliving any box the
    // dialog raises.
    ui::ScriptedResponder responder;
    app::frmPassEntry prompt;
};

TEST_F(PassEntry, AWrongPasswordIsRefusedAndTheBoxEmptied) {
    QTest::keyClicks(prompt.txtPassword, "opd1");
    QTest::keyClick(prompt.txtPassword, Qt::Key_Return);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Critical Error");
    EXPECT_EQ(responder.prompts()[0].text, "Invalid Password!");
    EXPECT_EQ(prompt.txtPassword->text(), "");
    // A refused entry leaves the dialog open, so its result is still Rejected.
    EXPECT_EQ(prompt.result(), QDialog::Rejected);
}

// The prompt first accepts and clears itself, then tries to open the user logs; this build has no
// such window registered, so the only text recorded is the registry's not-available message.
TEST_F(PassEntry, TheRightPasswordClosesThePromptAndOpensTheUserLogs) {
    QTest::keyClicks(prompt.txtPassword, "Opd1");
    prompt.cmdOk->click();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.txtPassword->text(), "");
    // The user logs are not registered in this binary: they say so.
    EXPECT_EQ(responder.texts(),
              QStringList{app::WindowRegistry::notAvailableMessage("frmUserLogs")});
}

TEST_F(PassEntry, WithoutASettingsRowNothingHappens) {
    db.execute("DELETE FROM Patient_Data..tbHospitalInfo");
    QTest::keyClicks(prompt.txtPassword, "Opd1");
    prompt.cmdOk->click();
    // With no row the prompt shows nothing and keeps what was typed.
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(prompt.txtPassword->text(), "Opd1");
}

TEST(PackagePassword, LoadingResetsTheFlagAndARightEntryUnlocks) {
    ui::ScriptedResponder responder;
    app::gPasswordOK = true;
    app::frmPassword prompt;
    // Constructing the prompt resets the flag, so an earlier unlock does not carry over.
    EXPECT_FALSE(app::gPasswordOK);
    bool unlocked = false;
    QObject::connect(&prompt, &app::frmPassword::unlocked, [&] { unlocked = true; });

    QTest::keyClicks(prompt.txtPassword, "torvine");
    QTest::keyClick(prompt.txtPassword, Qt::Key_Return);
    EXPECT_EQ(responder.texts(), QStringList{"Unauthorized access!"});
    EXPECT_EQ(responder.prompts()[0].title, "MESSAGE");
    EXPECT_EQ(prompt.txtPassword->text(), "");
    EXPECT_FALSE(app::gPasswordOK);

    // The leading space is what makes this entry differ from the refused one above.
    QTest::keyClicks(prompt.txtPassword, " torvine");
    prompt.cmdOK->click();
    EXPECT_TRUE(app::gPasswordOK);
    EXPECT_TRUE(unlocked);
}

TEST(AcctConfirmation, EnterDoesNotAcceptAndCancelAfterAWrongEntryGrantsNothing) {
    ui::ScriptedResponder responder;
    app::frmAcctConfirmationPassword prompt;
    prompt.setPassword("audit");
    // The title keeps its two leading spaces.
    EXPECT_EQ(prompt.lblSTitle->text(), "  Password Entry");
    QTest::keyClicks(prompt.txtPassword, "AUDIT");
    // Return does not close this dialog or grant access; only the OK button checks the entry here.
    QTest::keyClick(prompt.txtPassword, Qt::Key_Return);
    EXPECT_EQ(prompt.result(), QDialog::Rejected);
    EXPECT_FALSE(prompt.AccessGranted());

    prompt.txtPassword->setText("wrong");
    prompt.cmdOK->click();
    EXPECT_EQ(responder.texts(), QStringList{"Invalid Password!"});
    // After a wrong entry the whole text is selected, so the next typing replaces it.
    EXPECT_EQ(prompt.txtPassword->selectedText(), "wrong");
    prompt.cmdCancel->click();
    EXPECT_FALSE(prompt.AccessGranted());
}

TEST(AcctConfirmation, TheRightPasswordInAnyCaseGrantsAccess) {
    ui::ScriptedResponder responder;
    app::frmAcctConfirmationPassword prompt;
    prompt.setPassword("audit");
    QTest::keyClicks(prompt.txtPassword, "AuDiT");
    prompt.cmdOK->click();
    EXPECT_TRUE(prompt.AccessGranted());
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

} // namespace
