#include "data_folder.h"
#include "db/db_error.h"
#include "db/retry.h"
#include "db/server_address.h"
#include "db/server_session.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"

#include <QThread>
#include <atomic>
#include <thread>

namespace {

// What the server does to a workstation's session: restarted, crashed, or cut off. Ending the
// session from a second connection is what the server's restart does to each of them.
class ServerSession : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        if (!testkit::onServer())
            GTEST_SKIP() << "what only the server does";
        admin = folder.openAnother();
    }

    qint64 sessionOf(db::Connection& c) { return c.scalar("SELECT pg_backend_pid()").toLongLong(); }

    // Ends the session as `pg_ctl restart -m fast` does, and waits until it is gone.
    void endSession(qint64 pid) {
        admin->scalar("SELECT pg_terminate_backend(CAST(? AS integer))", {pid});
        while (!admin->query("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS integer)", {pid})
                    .eof())
            QThread::msleep(10);
    }

    int lines() { return admin->scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber").toInt(); }
    void addLine(db::Connection& c, int n) {
        c.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (?)", {n});
    }

    std::unique_ptr<db::Connection> admin;
};

TEST_F(ServerSession, AnEndedSessionIsReplacedAndTheNextActionWorksWithItsSettings) {
    const struct {
        const char* name;
        std::function<void(db::Connection&)> action;
    } actions[] = {
        {"a read", [](db::Connection& c) { c.query("SELECT * FROM Billing..tbParsLastNumber"); }},
        {"a write", [this](db::Connection& c) { addLine(c, 1); }},
        {"a save",
         [this](db::Connection& c) {
             auto tx = c.transaction();
             addLine(c, 2);
             tx.commit();
         }},
    };
    for (const auto& a : actions) {
        const qint64 before = sessionOf(db);
        endSession(before);
        EXPECT_NO_THROW(a.action(db)) << a.name;
        EXPECT_NE(sessionOf(db), before) << a.name;
        // The new session is bound as the first was.
        EXPECT_EQ(db.scalar("SHOW idle_in_transaction_session_timeout").toString(), "20s")
            << a.name;
        EXPECT_EQ(db.scalar("SHOW search_path").toString(), "billing, public") << a.name;
    }
    EXPECT_EQ(lines(), 2);
}

TEST_F(ServerSession, ASaveCutInsideItsTransactionIsRunAgainWholeAndStoredOnce) {
    // A save that works longer than the server lets a transaction stand idle is no frozen one.
    for (const bool longerThanTheIdleBound : {false, true}) {
        db.setIdleTransactionBound(longerThanTheIdleBound ? 300 : db::kIdleInTransactionMs);
        const int before = lines();
        int runs = 0;
        db::retrySave(db, [&] {
            auto tx = db.transaction();
            addLine(db, 1);
            if (longerThanTheIdleBound)
                db.scalar("SELECT pg_sleep(0.4)");
            if (++runs == 1)
                endSession(sessionOf(db));
            addLine(db, 2);
            tx.commit();
        });
        EXPECT_EQ(runs, 2) << longerThanTheIdleBound;
        EXPECT_EQ(lines(), before + 2) << longerThanTheIdleBound;
    }
}

TEST_F(ServerSession, AStatementOfACutTransactionIsRefusedNotRunOnTheNewSession) {
    auto tx = db.transaction();
    addLine(db, 1);
    endSession(sessionOf(db));
    try {
        addLine(db, 2);
        FAIL() << "a line of the cut save was written on its own";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::Lost);
        EXPECT_TRUE(e.message().contains("nothing of it was stored")) << e.message().toStdString();
    }
    EXPECT_THROW(addLine(db, 3), db::DbError);
    EXPECT_THROW(tx.commit(), db::DbError);
    EXPECT_EQ(lines(), 0);
    addLine(db, 4);
    EXPECT_EQ(lines(), 1);
}

// The server is busy with the COMMIT (a deferred check sleeps in it) when the session ends: the
// answer never comes, and the server is asked what became of the transaction.
TEST_F(ServerSession, ASaveCutInItsCommitSaysWhatTheServerDidWithIt) {
    admin->execute("CREATE FUNCTION billing.slow_commit() RETURNS trigger LANGUAGE plpgsql AS "
                   "'BEGIN PERFORM pg_sleep(2); RETURN NULL; END'");
    admin->execute(
        "CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT ON billing.tbParsLastNumber "
        "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.slow_commit()");
    const qint64 pid = sessionOf(db);
    std::thread cut([&] {
        auto watcher = folder.openAnother();
        while (watcher
                   ->query("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS integer) AND "
                           "state = 'active' AND query = 'COMMIT'",
                           {pid})
                   .eof())
            QThread::msleep(10);
        watcher->scalar("SELECT pg_terminate_backend(CAST(? AS integer))", {pid});
    });
    QString said;
    db::DbError::Kind kind{};
    try {
        auto tx = db.transaction();
        addLine(db, 1);
        tx.commit();
    } catch (const db::DbError& e) {
        said = e.message();
        kind = e.kind();
    }
    cut.join();
    EXPECT_TRUE(said.contains("the server confirms that nothing of it was stored"))
        << said.toStdString();
    EXPECT_EQ(kind, db::DbError::Kind::Lost);
    EXPECT_EQ(lines(), 0);
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(ServerSession, ASaveLeftStandingPastTheBoundIsEndedByTheServerAndNothingStays) {
    db.setIdleTransactionBound(200);
    auto tx = db.transaction();
    addLine(db, 1);
    // Meanwhile another workstation's save waits for the turn the frozen one holds.
    auto other = folder.openAnother();
    other->setBusyTimeout(10000);
    {
        auto otherTx = other->transaction();
        addLine(*other, 2);
        otherTx.commit();
    }
    // The frozen workstation comes back to commit.
    try {
        tx.commit();
        FAIL() << "committed on a session the server ended";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("nothing of it was stored")) << e.message().toStdString();
        EXPECT_NE(e.kind(), db::DbError::Kind::Lost) << "run again behind the clerk's back: " << e.message().toStdString();
    }
    EXPECT_EQ(lines(), 1);
    // And saves again on a new session, the failed save's transaction over.
    EXPECT_FALSE(db.inTransaction());
    auto again = db.transaction();
    addLine(db, 3);
    again.commit();
    EXPECT_EQ(lines(), 2);
}

TEST_F(ServerSession, AWorkstationsConnectionNoticesADeadPeerWithinAMinute) {
    const QString options = db::ServerAddress{}.connectOptions();
    for (const char* option :
         {"keepalives=1", "keepalives_idle=10", "keepalives_interval=5", "keepalives_count=3"})
        EXPECT_TRUE(options.contains(option)) << option;
    EXPECT_LE(db::kIdleInTransactionMs, 60000);
}

TEST_F(ServerSession, ASaveHeldByAnotherWaitsUnderTheBusyPointerThenOffersRetryOrCancel) {
    QList<bool> told;
    db::setLockWaitObserver([&told](bool waiting) { told << waiting; });
    auto holder = folder.openAnother();
    auto held = holder->transaction();
    db.setBusyTimeout(200);
    ui::ScriptedResponder responder;
    responder.answer(ui::Answer::Cancel);
    int runs = 0;
    EXPECT_FALSE(ui::guarded([&] {
        ++runs;
        auto tx = db.transaction();
        addLine(db, 1);
        tx.commit();
    }));
    db::setLockWaitObserver({});
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_TRUE(responder.prompts()[0].text.contains("Retry to try again, or Cancel"))
        << responder.prompts()[0].text.toStdString();
    EXPECT_EQ(told, (QList<bool>{true, false}));
    held.rollback();
    EXPECT_EQ(lines(), 0);
}

TEST_F(ServerSession, WhileTheServerCannotBeReachedOneMessageNamesItAndTheNextActionAfterWorks) {
    const QString database = admin->scalar("SELECT current_database()").toString();
    db::Connection maintenance(
        QString(folder.path()).replace("/" + database + "?", QStringLiteral("/postgres?")));
    maintenance.execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(database));
    endSession(sessionOf(db));
    ui::ScriptedResponder responder;
    EXPECT_FALSE(ui::guarded([&] { addLine(db, 1); }));
    maintenance.execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(database));
    ASSERT_EQ(responder.prompts().size(), 1);
    const QString said = responder.prompts()[0].text;
    EXPECT_TRUE(said.contains(":5432/" + database + " cannot be reached")) << said.toStdString();
    EXPECT_TRUE(said.contains("what you typed is still on the screen")) << said.toStdString();
    addLine(db, 2);
    EXPECT_EQ(lines(), 1);
}

} // namespace
