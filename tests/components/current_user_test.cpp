/*
 * Checks clsCurrentUser's login. ShowMain opens the login dialog; a valid employee code and
 * password fill the user fields and open a database connection, while a refused or abandoned login
 * leaves the session unconnected. The fixture passes the session a factory lambda that counts each
 * connection it hands out, so tests can show when the database is opened. Two users share a
 * password, and the second, in department 47, is refused for its department.
 */
#include "builders.h"
#include "components/current_user.h"
#include "data_folder.h"
#include "db/server_address.h"
#include "login.h"
#include "ui/scripted_responder.h"

#include <QDialog>

namespace {

class SessionComponent : public testkit::DatabaseTest {
protected:
    SessionComponent() {
        testkit::UserSpec clerk;
        clerk.employeeId = "2001";
        clerk.password = "s3cret";
        clerk.name = "ROSA M. LIM";
        clerk.position = "BILLING CLERK";
        clerk.rights = "ACEt";
        testkit::addUser(db, clerk);
        testkit::UserSpec cashier = clerk;
        cashier.employeeId = "4701";
        cashier.department = "47";
        testkit::addUser(db, cashier);
        session.setPasswordDeptCode("2");
    }

    int connections = 0;
    // The session gets connections only through this factory, so connections counts how many times
    // a login reached the point of opening one.
    components::clsCurrentUser session{[this] {
        ++connections;
        return folder.openAnother();
    }};
    ui::ScriptedResponder responder;
};

TEST_F(SessionComponent, ALoginThroughTheDialogHandsOverTheUserAndTheConnection) {
    testkit::answerLogin(responder, "2001", "s3cret");
    session.ShowMain();

    ASSERT_TRUE(session.Connected());
    EXPECT_EQ(session.employeecode(), "2001");
    EXPECT_EQ(session.employeename(), "ROSA M. LIM");
    EXPECT_EQ(session.Position(), "BILLING CLERK");
    EXPECT_EQ(session.UserRights(), "ACEt");
    EXPECT_FALSE(session.CheckUserSettings());
    // A data folder shows its path; the server its host.
    EXPECT_EQ(session.ServerName(), testkit::onServer()
                                        ? db::ServerAddress::parse(folder.path()).host
                                        : folder.path());
    EXPECT_EQ(session.serverpassword(), "");
    // The connection handed over reaches the same data: both users added by the fixture are
    // counted.
    EXPECT_EQ(session.SQLConnection().scalar("SELECT COUNT(*) FROM Billing..tbBilling_Users"), 2);
}

struct RefusedLogin {
    const char* code;
    const char* password;
    const char* message;
};

void PrintTo(const RefusedLogin& c, std::ostream* out) {
    *out << "[" << c.code << "] [" << c.password << "]";
}

class RefusedLogins : public SessionComponent,
                      public ::testing::WithParamInterface<RefusedLogin> {};

// When no login succeeded, SQLConnection throws instead of returning a connection.
TEST_P(RefusedLogins, AreToldAndLeaveTheSessionUnconnected) {
    testkit::answerLogin(responder, GetParam().code, GetParam().password);
    session.ShowMain();
    EXPECT_FALSE(session.Connected());
    EXPECT_TRUE(responder.texts().contains(GetParam().message));
    EXPECT_THROW(session.SQLConnection(), std::exception);
}

// A wrong password, an unknown code and empty input all get the same message. Only the department
// refusal differs, and it is for a user whose code and password are right.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLogins,
    ::testing::Values(RefusedLogin{"2001", "wrong", "Invalid employee code or password."},
                      RefusedLogin{"9999", "s3cret", "Invalid employee code or password."},
                      RefusedLogin{"", "", "Invalid employee code or password."},
                      RefusedLogin{"4701", "s3cret",
                                   "Your department is not allowed to use this program."}));

TEST_F(SessionComponent, GivingUpNeverOpensTheDatabase) {
    session.ShowMain(); // the unscripted dialog is cancelled
    EXPECT_FALSE(session.Connected());
    // Cancelling before any login never calls the factory.
    EXPECT_EQ(connections, 0);
}

// Both tries run inside one modal dialog. The failed LogIn returns false without closing it, and
// across both tries the factory is called only once.
TEST_F(SessionComponent, ARefusedTryLeavesTheDialogOpenForAnother) {
    responder.onModal([this](QDialog&) {
        EXPECT_FALSE(session.LogIn("2001", "wrong"));
        EXPECT_TRUE(session.LogIn("2001", "s3cret"));
        return int(QDialog::Accepted);
    });
    session.ShowMain();
    EXPECT_TRUE(session.Connected());
    EXPECT_EQ(connections, 1);
}

} // namespace
