#include "app/patients.h"
#include "app/session.h"
#include "app/session_log.h"
#include "concurrent_draws.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/statement_observer.h"
#include "session_fixture.h"
#include "staging.h"
#include "stopped_session.h"
#include "ui/scripted_responder.h"
#include "wait_failures.h"

#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <optional>

namespace {

using testkit::DatabaseTest;

TEST_F(DatabaseTest, TheLogSequenceIsOneMoreThanTheHighest) {
    EXPECT_EQ(app::openSessionLog(db, "1001", QDateTime::currentDateTime()), 1);
    db.execute("UPDATE Billing..tbBilling_UserLogin SET LogSequence = 41");
    EXPECT_EQ(app::openSessionLog(db, "1002", QDateTime::currentDateTime()), 42);
    EXPECT_EQ(db.scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE LogSequence = 42"),
              "LogIn (BILLING):");
}

TEST_F(DatabaseTest, TwoWorkstationsLoggingInNeverShareASequence) {
    const QStringList drawn = testkit::drawConcurrently(folder, 2, 100, [](db::Connection& c) {
        return QString::number(app::openSessionLog(c, "1001", QDateTime::currentDateTime()));
    });
    EXPECT_EQ(drawn.size(), 200);
    EXPECT_EQ(testkit::repeated(drawn), "");
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT LogSequence) FROM Billing..tbBilling_UserLogin"),
              200);
}

class AuditRemarks : public SessionTest {
protected:
    void SetUp() override { logIn(); }

    // Opens the session's own row, as its login does.
    int openOwnRow() {
        return app::gLogSequence = app::openSessionLog(db, "1001", QDateTime::currentDateTime());
    }

    QString remarksOf(int sequence) {
        return db
            .scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE LogSequence = ?",
                    {sequence})
            .toString();
    }
};

TEST_F(AuditRemarks, AreAppendedToTheOpenRowWithNothingBetween) {
    const int row = openOwnRow();
    app::gPatients.Update_LogFile("1001", "Open User Logs;");
    app::gPatients.Update_LogFile("1001", "Exit program;");
    EXPECT_EQ(remarksOf(row), "LogIn (BILLING):Open User Logs;Exit program;");
}

TEST_F(AuditRemarks, ANullRemarkCountsAsEmpty) {
    const int row = openOwnRow();
    db.execute("UPDATE Billing..tbBilling_UserLogin SET Remarks = NULL");
    app::gPatients.Update_LogFile("1001", "A;");
    EXPECT_EQ(remarksOf(row), "A;");
}

// The same user logged in at another workstation later keeps a row of its own.
TEST_F(AuditRemarks, OnlyTheSessionsOwnRowChanges) {
    const int closed = app::openSessionLog(db, "1001", QDateTime::currentDateTime());
    db.execute("UPDATE Billing..tbBilling_UserLogin SET LogOutDate = GetDate()");
    const int own = openOwnRow();
    const int other = app::openSessionLog(db, "1002", QDateTime::currentDateTime());
    const int later = app::openSessionLog(db, "1001", QDateTime::currentDateTime());

    app::gPatients.Update_LogFile("1001", "Click Cancel (Clearance Tab);");
    EXPECT_EQ(remarksOf(own), "LogIn (BILLING):Click Cancel (Clearance Tab);");
    for (int untouched : {closed, other, later})
        EXPECT_EQ(remarksOf(untouched), "LogIn (BILLING):");
}

// Two workstations logged in as one user at once, their clicks interleaved: each session's
// remarks go to its own row, and each log-out closes its own.
TEST_F(AuditRemarks, TwoSessionsOfOneUserWriteAndCloseTheirOwnRows) {
    const int first = openOwnRow();
    auto workstation = folder.openAnother();
    const int second = app::openSessionLog(*workstation, "1001", QDateTime::currentDateTime());
    const auto secondClicks = [&](const QString& remark) {
        workstation->call("Billing..sp_Billing_AppendLogRemarks", {"1001", remark, second});
    };
    const auto logOut = [](db::Connection& c, int row) {
        c.call("Billing..SP_Billing_UserLogin_Update", {"1001", row});
    };
    const auto closed = [&](int row) {
        return !db.scalar("SELECT LogOutDate FROM Billing..tbBilling_UserLogin WHERE "
                          "LogSequence = ?",
                          {row})
                    .isNull();
    };

    app::gPatients.Update_LogFile("1001", "Click Save # 260001;");
    secondClicks("Open Patient Info 260002;");
    app::gPatients.Update_LogFile("1001", "Click Save # 260001;");
    EXPECT_TRUE(app::gPatients.Close_LogFile("1001", "Exit program;"));
    logOut(app::session(), app::gLogSequence);
    EXPECT_TRUE(closed(first));
    EXPECT_FALSE(closed(second));
    secondClicks("Exit program;");
    logOut(*workstation, second);
    EXPECT_TRUE(closed(second));
    EXPECT_EQ(remarksOf(first),
              "LogIn (BILLING):Click Save # 260001;Click Save # 260001;Exit program;");
    EXPECT_EQ(remarksOf(second), "LogIn (BILLING):Open Patient Info 260002;Exit program;");
}

TEST_F(AuditRemarks, WithoutAnOpenRowNothingChanges) {
    const int closed = openOwnRow();
    db.execute("UPDATE Billing..tbBilling_UserLogin SET LogOutDate = GetDate()");
    app::gPatients.Update_LogFile("1001", "Exit program;");
    EXPECT_EQ(remarksOf(closed), "LogIn (BILLING):");
}

TEST_F(AuditRemarks, AnyTextIsKeptAsTyped) {
    const int row = openOwnRow();
    db.execute("UPDATE Billing..tbBilling_UserLogin SET Remarks = 'O''Brien;'");
    app::gPatients.Update_LogFile("1001", "Open Patient Info D'ANGELO'); --;");
    EXPECT_EQ(remarksOf(row), "O'Brien;Open Patient Info D'ANGELO'); --;");
}

// A remark an older program stored with a control character in it goes back whole with the
// next one.
TEST_F(AuditRemarks, AStoredControlCharacterGoesBackWithTheNextRemark) {
    const int row = openOwnRow();
    const QString stored =
        QStringLiteral("Open Patient Info 2600") + QChar(0x0b) + QStringLiteral("01;");
    db.execute("UPDATE Billing..tbBilling_UserLogin SET Remarks = ?", {stored});
    ui::ScriptedResponder responder;
    app::gPatients.Update_LogFile("1001", "Exit program;");
    EXPECT_EQ(remarksOf(row), stored + "Exit program;");
    EXPECT_TRUE(responder.prompts().isEmpty());
}

// A remark outside a save records a click whose own work tells of the database's trouble: it
// shows no message of its own, and one that cannot be written goes with the next.
TEST_F(AuditRemarks, ARemarkThatCannotBeWrittenShowsNothingAndGoesWithTheNext) {
    const int row = openOwnRow();
    testkit::refuseWrites(db, "refuseLog", "Billing..tbBilling_UserLogin", "UPDATE", "log full");
    ui::ScriptedResponder responder;
    EXPECT_NO_THROW(app::gPatients.Update_LogFile("1001", "Close Patient Info 260001;"));
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_FALSE(app::session().inTransaction());
    EXPECT_EQ(remarksOf(row), "LogIn (BILLING):");
    testkit::unstage(db, "refuseLog", "Billing..tbBilling_UserLogin");
    app::gPatients.Update_LogFile("1001", "Exit program;");
    EXPECT_EQ(remarksOf(row), "LogIn (BILLING):Close Patient Info 260001;Exit program;");
}

// With another workstation's save under way, or its long read of a data folder, the remark a
// Save click writes first waits for no one, to its COMMIT: the clerk waits once, for the save,
// and the remark goes with the next.
TEST_F(AuditRemarks, ARemarkWaitsForNoOtherWorkstationSoTheSaveAfterItWaitsAlone) {
    const int row = openOwnRow();
    db::Connection& c = app::session();
    c.setBusyTimeout(100);
    const auto save = [&c] {
        auto tx = c.transaction();
        c.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (1)");
        tx.commit();
    };
    const struct {
        const char* name;
        bool read;
    } holders[] = {{"a save", false}, {"a read", true}};
    QString written;
    for (const auto& h : holders) {
        // A read on the server holds back no one's save.
        if (h.read && testkit::onServer())
            continue;
        int waits = 0;
        db::setLockWaitObserver([&waits](bool waiting) { waits += waiting ? 1 : 0; });
        {
            auto other = folder.openAnother();
            std::optional<db::Transaction> held;
            if (h.read) {
                other->execute("BEGIN");
                other->query("SELECT COUNT(*) FROM Billing..tbBilling_UserLogin");
            } else {
                held.emplace(other->transaction());
                other->execute("INSERT INTO Patient_Data..tbMaster (HospNum) VALUES ('OTHER')");
            }
            app::gPatients.Update_LogFile("1001", "Click Save;");
            EXPECT_THROW(save(), db::DbError) << h.name;
        }
        db::setLockWaitObserver({});
        EXPECT_EQ(waits, 1) << h.name;
        written += "Click Save;";
    }
    app::gPatients.Update_LogFile("1001", "Exit program;");
    EXPECT_EQ(remarksOf(row), "LogIn (BILLING):" + written + "Exit program;");
}

// A remark whose COMMIT is left is written once: not again with the next when the server stored
// it once it went on, and with the next when its session ended before it committed. Left
// unanswered, or given up for a failure of what its wait let the screen run (here the wait's
// observer), which its caller hears; a COMMIT the server answered before that failure was read
// stands, and the failure is told on its own.
TEST_F(AuditRemarks, ARemarkWhoseCommitWasLeftIsWrittenOnce) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    enum class Left { Unanswered, ForAFailure, AnsweredFirst };
    const struct {
        const char* name;
        Left left;
        bool endedBeforeItGoesOn;
        const char* storedMeanwhile;
    } cases[] = {
        {"unanswered, stored by the server", Left::Unanswered, false, "A;"},
        {"unanswered, its session ended first", Left::Unanswered, true, ""},
        {"given up for a failure, stored by the server", Left::ForAFailure, false, "A;"},
        {"given up for a failure, its session ended first", Left::ForAFailure, true, ""},
        {"answered before the failure was read", Left::AnsweredFirst, false, "A;"},
    };
    const int row = openOwnRow();
    db::Connection& c = app::session();
    c.setAnswerWait(1000);
    testkit::WaitFailuresTold toldOnItsOwn;
    const auto forget = qScopeGuard([] {
        db::setStatementObserver({});
        db::setAnswerWaitObserver({});
    });
    const auto activity = [this](qint64 pid) {
        return db.query("SELECT state FROM pg_stat_activity WHERE pid = CAST(? AS integer)", {pid});
    };
    QString written = "LogIn (BILLING):";
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        toldOnItsOwn.texts.clear();
        const qint64 pid = c.scalar("SELECT pg_backend_pid()").toLongLong();
        std::optional<testkit::StoppedSession> stopped;
        db::setStatementObserver(
            [&](const db::Connection& on, const QString& sql, const QVariantList&) {
                if (&on == &c && !stopped && sql.startsWith("COMMIT"))
                    stopped.emplace(pid);
            });
        bool thrown = false;
        db::setAnswerWaitObserver([&](qint64 waited) {
            if (k.left == Left::Unanswered || !stopped || thrown || waited < 100)
                return;
            thrown = true;
            if (k.left == Left::AnsweredFirst) {
                // The process goes on, and commits before the cancel reaches it.
                stopped->resume();
                while (activity(pid).text("state") != "idle")
                    QThread::msleep(10);
            }
            throw std::runtime_error("thrown by a handler");
        });
        QString said;
        try {
            app::gPatients.Update_LogFile("1001", "A;");
        } catch (const std::runtime_error& e) {
            said = QString::fromLatin1(e.what());
        }
        db::setStatementObserver({});
        db::setAnswerWaitObserver({});
        ASSERT_TRUE(stopped.has_value());
        EXPECT_EQ(said, k.left == Left::ForAFailure ? "thrown by a handler" : "");
        EXPECT_EQ(toldOnItsOwn.texts, k.left == Left::AnsweredFirst ? QStringList{"thrown by a handler"}
                                                              : QStringList());
        if (k.left != Left::AnsweredFirst) {
            EXPECT_EQ(remarksOf(row), written);
            // The server ends the session, as its administrator would; it takes effect once the
            // process goes on, before it reads the COMMIT.
            if (k.endedBeforeItGoesOn)
                db.scalar("SELECT pg_terminate_backend(CAST(? AS integer))", {pid});
            // The server goes on: it commits, or ends the session first.
            stopped.reset();
            EXPECT_TRUE(QTest::qWaitFor([&] { return activity(pid).eof(); }, 10000));
        }
        EXPECT_EQ(remarksOf(row), written + k.storedMeanwhile);
        // The clerk's next click.
        db::startAction();
        app::gPatients.Update_LogFile("1001", "B;");
        written += "A;B;";
        EXPECT_EQ(remarksOf(row), written);
    }
}

// A row handed over at a stand-by whose close could not be written then is closed with the next
// remark as of the time its user left, not of that later write; one closed as its user leaves
// takes the server's clock, as every close does.
TEST_F(AuditRemarks, ARowClosedAfterItsHandOverKeepsTheTimeItsUserLeft) {
    const QDateTime left(QDate(2026, 3, 2), QTime(9, 30, 15));
    const auto loggedOut = [this](int row) {
        return db
            .scalar("SELECT LogOutDate FROM Billing..tbBilling_UserLogin WHERE LogSequence = ?",
                    {row})
            .toString()
            .toStdString();
    };
    const int first = openOwnRow();
    testkit::refuseWrites(db, "refuseLog", "Billing..tbBilling_UserLogin", "UPDATE", "log full");
    EXPECT_FALSE(app::gPatients.HandOver_LogFile("1001", "Standby Mode: LogIn 1002;", left));
    testkit::unstage(db, "refuseLog", "Billing..tbBilling_UserLogin");
    const int second = app::gLogSequence = app::openSessionLog(db, "1002", left);
    app::gPatients.Update_LogFile("1002", "Open User Logs;");
    EXPECT_EQ(loggedOut(first), "2026-03-02 09:30:15");
    EXPECT_EQ(remarksOf(first), "LogIn (BILLING):Standby Mode: LogIn 1002;");

    EXPECT_TRUE(app::gPatients.HandOver_LogFile("1002", "Standby Mode: LogIn 1001;", left));
    EXPECT_EQ(loggedOut(second).substr(0, 10),
              db.serverNow().date().toString(Qt::ISODate).toStdString());
}

// At the close the remarks kept so far are written with the last; those that cannot be are
// reported to the caller once and not carried further.
TEST_F(AuditRemarks, TheCloseWritesTheRemarksKeptOrSaysTheyWereNot) {
    const int row = openOwnRow();
    testkit::refuseWrites(db, "refuseLog", "Billing..tbBilling_UserLogin", "UPDATE", "log full");
    app::gPatients.Update_LogFile("1001", "Open User Logs;");
    testkit::unstage(db, "refuseLog", "Billing..tbBilling_UserLogin");
    EXPECT_TRUE(app::gPatients.Close_LogFile("1001", "Exit program;"));
    EXPECT_EQ(remarksOf(row), "LogIn (BILLING):Open User Logs;Exit program;");

    testkit::refuseWrites(db, "refuseLog", "Billing..tbBilling_UserLogin", "UPDATE", "log full");
    app::gPatients.Update_LogFile("1001", "Close Patient Info 260001;");
    EXPECT_FALSE(app::gPatients.Close_LogFile("1001", "Exit program;"));
    testkit::unstage(db, "refuseLog", "Billing..tbBilling_UserLogin");
    app::gPatients.Update_LogFile("1001", "A;");
    EXPECT_EQ(remarksOf(row), "LogIn (BILLING):Open User Logs;Exit program;A;");
}

} // namespace
