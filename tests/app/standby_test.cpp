#include "app/patients.h"
#include "app/session.h"
#include "db/server_address.h"
#include "report/report_service.h"
#include "staging.h"
#include "standby_fixture.h"
#include "stopped_session.h"

#include <QTest>
#include <optional>

namespace {

TEST_F(StandBy, AnotherUsersLoginRenewsTheCodeTheStatusBarAndTheLogRow) {
    components::clsBilling* billing = app::gBilling.get();
    const bool verification = window->mnuVerification()->isEnabled();
    app::gPatients.Update_LogFile(app::gEmployeeCode, "Open User Logs;");
    app::frmStandBy lock(window.get());
    testkit::answerLogin(responder, "1002", "billing");
    lock.cmdOK->click();

    EXPECT_EQ(lock.result(), QDialog::Accepted);
    EXPECT_EQ(app::gEmployeeCode, "1002");
    EXPECT_EQ(app::gCurrentUser->employeecode(), "1002");
    EXPECT_EQ(FakePatientList::current().userPanel,
              "User: ANA CRUZ           SERVER NAME: " + app::gCurrentUser->ServerName());
    EXPECT_EQ(report::service().settings().connection, &app::gCurrentUser->SQLConnection());
    EXPECT_EQ(app::gBilling.get(), billing);
    EXPECT_EQ(window->mnuVerification()->isEnabled(), verification);
    // The first user's row closed at the log-in; the new user's opened under the next sequence.
    EXPECT_EQ(app::gLogSequence, 2);
    EXPECT_EQ(logRows(),
              (QStringList{"1001 LogIn (BILLING):Open User Logs;Standby Mode: LogIn 1002; (closed)",
                           "1002 LogIn (BILLING): (open)"}));
    EXPECT_TRUE(responder.texts().filter("database").isEmpty());

    // What the new user does, and the log-out, go to the new user's row.
    app::gPatients.Update_LogFile(app::gEmployeeCode, "Open Patient Info 260001;");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(
        logRows(),
        (QStringList{"1001 LogIn (BILLING):Open User Logs;Standby Mode: LogIn 1002; (closed)",
                     "1002 LogIn (BILLING):Open Patient Info 260001;Exit program; (closed)"}));
}

// A log-in the log cannot record is no log-in: the lock stays, and so do the first user and
// that user's open row.
TEST_F(StandBy, ALoginTheLogCannotRecordKeepsTheLockAndTheFirstUsersRow) {
    testkit::refuseWrites(db, "refuseLogin", "Billing..tbBilling_UserLogin", "INSERT", "log full");
    app::frmStandBy lock(window.get());
    lock.setModal(true);
    lock.show();
    testkit::answerLogin(responder, "1002", "billing");
    lock.cmdOK->click();

    EXPECT_TRUE(lock.isVisible());
    EXPECT_NE(lock.result(), QDialog::Accepted);
    EXPECT_FALSE(responder.texts().filter("log full").isEmpty())
        << responder.texts().join(" / ").toStdString();
    EXPECT_EQ(app::gEmployeeCode, "1001");
    EXPECT_EQ(app::gCurrentUser->employeecode(), "1001");
    EXPECT_EQ(app::gLogSequence, 1);
    EXPECT_EQ(logRows(), QStringList{"1001 LogIn (BILLING): (open)"});
}

// Another workstation's save holds the data past the wait as another user logs in: told once as
// a log-in refused, with nothing to retry (the box the code and password were typed in is gone);
// once that save is done, the Unlock lets the user in.
TEST_F(StandBy, AnUnlockHeldUpByAnotherWorkstationSaysTheLogInDidNotHappen) {
    app::session().setBusyTimeout(100);
    app::frmStandBy lock(window.get());
    {
        const db::Transaction held = db.transaction();
        EXPECT_FALSE(unlockAs(lock, "1002"));
    }
    EXPECT_EQ(app::gEmployeeCode, "1001");
    ASSERT_EQ(responder.prompts().size(), 2) << responder.texts().join('\n').toStdString();
    const ui::Prompt& told = responder.prompts()[1];
    EXPECT_EQ(told.kind, ui::Prompt::Kind::Message);
    EXPECT_EQ(told.text, "Another workstation holds the data, so you are not logged in. Unlock "
                         "again in a moment; if this stays, call the system administrator.");
    EXPECT_EQ(logRows(), QStringList{"1001 LogIn (BILLING): (open)"});

    db::startAction();
    EXPECT_TRUE(unlockAs(lock, "1002")) << responder.texts().join('\n').toStdString();
    EXPECT_EQ(app::gEmployeeCode, "1002");
}

// The first user's row that cannot be closed is told; the new user goes on in a row of their own.
TEST_F(StandBy, AFirstRowThatCannotBeClosedIsToldAndTheLoginGoesOn) {
    // Remarks and log-outs refused; the sequence's row lock still passes.
    testkit::refuseWrites(db, "refuseLogout", "Billing..tbBilling_UserLogin", "UPDATE", "log full",
                          "NEW.LogOutDate IS NOT NULL OR NEW.Remarks <> OLD.Remarks");
    app::frmStandBy lock(window.get());
    testkit::answerLogin(responder, "1002", "billing");
    lock.cmdOK->click();

    EXPECT_EQ(lock.result(), QDialog::Accepted);
    EXPECT_EQ(app::gEmployeeCode, "1002");
    const QStringList told = responder.texts().filter("previous user");
    ASSERT_EQ(told.size(), 1) << responder.texts().join(" / ").toStdString();
    EXPECT_TRUE(told[0].contains("did not record the log-out of the previous user nor the log of "
                                 "their last actions"))
        << told[0].toStdString();
    EXPECT_EQ(logRows(),
              (QStringList{"1001 LogIn (BILLING): (open)", "1002 LogIn (BILLING): (open)"}));

    // Written with the next remark, the first user's log-out is the new user's log-in.
    testkit::unstage(db, "refuseLogout", "Billing..tbBilling_UserLogin");
    app::gPatients.Update_LogFile(app::gEmployeeCode, "Open User Logs;");
    const auto rowsDate = [this](const QString& column, int row) {
        return db
            .scalar(QStringLiteral("SELECT %1 FROM Billing..tbBilling_UserLogin WHERE "
                                   "LogSequence = ?")
                        .arg(column),
                    {row})
            .toString();
    };
    EXPECT_FALSE(rowsDate("LogOutDate", 1).isEmpty());
    EXPECT_EQ(rowsDate("LogOutDate", 1), rowsDate("LoginDate", 2));
}

TEST_F(StandBy, AGivenUpLoginKeepsTheLock) {
    app::frmStandBy lock(window.get());
    lock.setModal(true);
    lock.show();
    lock.cmdOK->click(); // the unscripted login dialog is cancelled
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].kind, ui::Prompt::Kind::Modal);
    EXPECT_TRUE(lock.isVisible());
    EXPECT_NE(lock.result(), QDialog::Accepted);
    QTest::keyClick(&lock, Qt::Key_Escape); // neither Esc
    EXPECT_TRUE(lock.isVisible());
    EXPECT_FALSE(lock.close()); // nor the close box lifts it
    EXPECT_TRUE(lock.isVisible());
    EXPECT_EQ(app::gEmployeeCode, "1001");
    EXPECT_EQ(app::gCurrentUser->employeecode(), "1001");

    testkit::answerLogin(responder, "1001", "billing");
    lock.cmdOK->click();
    EXPECT_EQ(lock.result(), QDialog::Accepted);
    EXPECT_FALSE(lock.isVisible());
    // The same user goes on in the row already open.
    EXPECT_EQ(app::gLogSequence, 1);
    EXPECT_EQ(logRows(), QStringList{"1001 LogIn (BILLING): (open)"});
}

// The server takes the log-in's statement and never answers it (the session's process stalls):
// the clerk reads that it did not answer, and the lock stays until a log-in gets through.
TEST_F(StandBy, AnUnlockTheServerDoesNotAnswerSaysSoAndKeepsTheLock) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    db::Connection& c = app::session();
    c.setAnswerWait(2000);
    std::optional<testkit::StoppedSession> stalled(std::in_place, processOf(c), 30000);
    app::frmStandBy lock(window.get());
    testkit::answerLogin(responder, "1002", "billing");
    lock.cmdOK->click();

    EXPECT_NE(lock.result(), QDialog::Accepted);
    EXPECT_EQ(app::gEmployeeCode, "1001");
    ASSERT_EQ(responder.texts().size(), 2) << responder.texts().join('\n').toStdString();
    EXPECT_TRUE(responder.texts()[1].startsWith(
        QStringLiteral("The database server %1 did not answer for 2 seconds")
            .arg(db::ServerAddress::parse(c.dataFolder()).shown())))
        << responder.texts()[1].toStdString();
    EXPECT_TRUE(responder.texts()[1].contains("Try again in a moment"))
        << responder.texts()[1].toStdString();

    stalled.reset();
    db::startAction();
    testkit::answerLogin(responder, "1002", "billing");
    lock.cmdOK->click();
    EXPECT_EQ(lock.result(), QDialog::Accepted);
    EXPECT_EQ(app::gEmployeeCode, "1002");
}

} // namespace
