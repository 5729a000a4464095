/*
 * These tests cover the access-code dialog. The clerk types a user ID and presses Return, then
 * types a code and presses Return; the code is checked against the enciphered code stored for that
 * employee. On a match the dialog fills the global access user ID and name and accepts; otherwise
 * it shows a message and leaves those globals empty. SetUp stores the enciphered code "It's-9" for
 * employee 1001 and makes both globals "stale", so each test can tell whether the dialog reset
 * them.
 */
#include "app/frmTransaction_UserValidation.h"
#include "app/program_state.h"
#include "app/text_cipher.h"
#include "app/user_access.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <QLineEdit>
#include <QTest>

namespace {

// accessUserName joins the parts as "last, first middle", and a null middle name reads as empty,
// which leaves the trailing space shown.
TEST(AccessUserName, JoinsTheNamesAndANullPartReadsEmpty) {
    EXPECT_EQ(app::accessUserName("Cruz", "Ana", "Lee"), "Cruz, Ana Lee");
    EXPECT_EQ(app::accessUserName("Cruz", "Ana", QVariant()), "Cruz, Ana ");
}

class AccessCode : public SessionTest {
protected:
    void SetUp() override {
        logIn();
        db.execute("UPDATE Billing..tbBilling_Users SET LastName = 'CRUZ', FirstName = 'ANA', "
                   "MiddleName = 'LEE', AccessCode = ? WHERE EmployeeID = '1001'",
                   {app::EncryptDecrypt("E", app::accessCodeKey(), "It's-9")});
        app::gAccessUserID = "stale";
        app::gAccessUserName = "stale";
    }

    void type(const QString& user, const QString& code) {
        QTest::keyClicks(dialog.txtUserID, user);
        QTest::keyClick(dialog.txtUserID, Qt::Key_Return);
        // A pasted apostrophe reaches the box; the statement binds it.
        dialog.txtAccessCode->setText(code);
        QTest::keyClick(dialog.txtAccessCode, Qt::Key_Return);
    }

    ui::ScriptedResponder responder;
    app::frmTransaction_UserValidation dialog;
};

// Only constructing a second dialog is enough to clear the stale globals that SetUp left.
TEST_F(AccessCode, OpeningEmptiesTheResults) {
    app::frmTransaction_UserValidation fresh;
    EXPECT_EQ(app::gAccessUserID, "");
    EXPECT_EQ(app::gAccessUserName, "");
}

TEST_F(AccessCode, TheUsersOwnCodeValidatesTheUser) {
    // The spaces around both the ID and the code are ignored. The name comes back in the stored
    // capitals.
    type(" 1001 ", " It's-9 ");
    EXPECT_EQ(app::gAccessUserID, "1001");
    EXPECT_EQ(app::gAccessUserName, "CRUZ, ANA LEE");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(AccessCode, AnotherCodeIsRefusedWithAMessage) {
    // The comparison is case-sensitive: only the first letter differs from the stored code, yet
    // the code is refused and both globals stay empty.
    type("1001", "it's-9");
    EXPECT_EQ(responder.texts(), QStringList{"Unauthorized User for this department"});
    EXPECT_EQ(responder.prompts()[0].title, "Message");
    EXPECT_EQ(app::gAccessUserID, "");
    EXPECT_EQ(app::gAccessUserName, "");
}

TEST_F(AccessCode, TypedApostrophesAreDroppedAndEscLeavesWithoutAsking) {
    QTest::keyClicks(dialog.txtUserID, "10'01");
    EXPECT_EQ(dialog.txtUserID->text(), "1001");
    // With the components released, Esc can only pass if it leaves without any database question.
    // The empty prompt list then shows that no message appeared.
    app::releaseComponents(); // any database question would now fail with a message
    QTest::keyClick(dialog.txtAccessCode, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(app::gAccessUserID, "");
    EXPECT_TRUE(responder.prompts().isEmpty());
}

} // namespace
