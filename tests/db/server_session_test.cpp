#include "checkout_paths.h"
#include "data_folder.h"
#include "db/db_error.h"
#include "db/retry.h"
#include "db/server_address.h"
#include "db/server_session.h"
#include "db/statement_observer.h"
#include "server/server.h"
#include "server_relay.h"
#include "stopped_session.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"
#include "wait_failures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <future>
#include <libpq-fe.h>
#include <optional>
#include <sys/socket.h>
#include <thread>

namespace {

// A deferred check that holds a session's COMMIT for the seconds its velmar.slow_commit names,
// as a large save's COMMIT takes time; a new session's COMMIT is quick.
void addSlowCommits(db::Connection& owner) {
    owner.execute("CREATE FUNCTION billing.slow_commit() RETURNS trigger LANGUAGE plpgsql AS "
                  "'BEGIN PERFORM pg_sleep(CAST(COALESCE(current_setting(''velmar.slow_commit'', "
                  "true), ''0'') AS float)); RETURN NULL; END'");
    owner.execute(
        "CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT ON billing.tbParsLastNumber "
        "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION billing.slow_commit()");
}

void slowNextCommit(db::Connection& c, int seconds) {
    c.execute(QStringLiteral("SET velmar.slow_commit = '%1'").arg(seconds));
}

qint64 sessionOf(db::Connection& c) {
    return c.scalar("SELECT pg_backend_pid()").toLongLong();
}

// Runs `cut` on a thread of its own once session `pid` is in its COMMIT, with the connection
// that watched for it, open before this returns so that no COMMIT goes unseen.
std::thread onCommit(const QString& location, qint64 pid,
                     std::function<void(db::Connection&)> cut) {
    std::promise<void> ready;
    std::future<void> watching = ready.get_future();
    std::thread thread([ready = std::move(ready), location, pid, cut = std::move(cut)]() mutable {
        db::Connection watcher(location);
        ready.set_value();
        for (int i = 0; i < 3000; ++i) {
            if (!watcher
                     .query("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS integer) AND "
                            "state = 'active' AND query = 'COMMIT'",
                            {pid})
                     .eof())
                return cut(watcher);
            QThread::msleep(10);
        }
    });
    watching.wait();
    return thread;
}

// The socket of the connection's session, which a test cuts as a network would: the server
// goes on with what it was doing, and its answer is lost.
int socketOf(db::Connection& c) {
    const QVariant handle = QSqlDatabase::database(c.uniqueName(), false).driver()->handle();
    return PQsocket(*static_cast<PGconn* const*>(handle.data()));
}

// What the server does to a workstation's session: restarted, crashed, or cut off. Ending the
// session from a second connection is what the server's restart does to each of them.
class ServerSession : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        if (!testkit::onServer())
            GTEST_SKIP() << "what only the server does";
        admin = folder.openAnother();
    }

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

// The server is busy with the COMMIT when the session ends, or when the connection to it is cut:
// the answer never comes, and the save's receipt tells on a new session whether it was stored.
TEST_F(ServerSession, ASaveCutInItsCommitSaysWhatTheServerDidWithIt) {
    addSlowCommits(*admin);
    const struct {
        const char* name;
        bool stored;
    } cases[] = {{"the session ended before it committed", false},
                 {"the answer lost after it committed", true}};
    for (const auto& c : cases) {
        slowNextCommit(db, 2);
        const qint64 pid = sessionOf(db);
        const int socket = socketOf(db);
        std::thread cut = onCommit(folder.path(), pid, [&](db::Connection& watcher) {
            if (c.stored)
                ::shutdown(socket, SHUT_RDWR);
            else
                watcher.scalar("SELECT pg_terminate_backend(CAST(? AS integer))", {pid});
        });
        const int before = lines();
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
        if (c.stored) {
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
        } else {
            // With the server's own reason (the driver's words for the ended session, whichever
            // it read first), kept across the new session opened to ask.
            static const QRegularExpression told(
                "was lost as the save was being stored \\((terminating connection due to "
                "administrator command|server closed the connection unexpectedly)\\): the "
                "server confirms that nothing of it was stored");
            EXPECT_TRUE(told.match(said).hasMatch()) << said.toStdString();
            EXPECT_EQ(kind, db::DbError::Kind::Lost) << c.name;
        }
        EXPECT_EQ(lines(), before + (c.stored ? 1 : 0)) << c.name;
        EXPECT_FALSE(db.inTransaction()) << c.name;
    }
}

// A save whose COMMIT went unanswered while the server stays away: the clerk is told that its
// outcome is not known, and is told which it was at the next save, before anything is saved
// twice.
TEST_F(ServerSession, ASaveWhoseOutcomeIsNotKnownIsSettledBeforeTheNextSave) {
    addSlowCommits(*admin);
    db.setReopenWait(200);
    const QString database = admin->scalar("SELECT current_database()").toString();
    const QString maintenance =
        QString(folder.path()).replace("/" + database + "?", QStringLiteral("/postgres?"));
    const auto allowConnections = [database](db::Connection& c, bool allow) {
        c.execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                      .arg(database, allow ? "true" : "false"));
    };
    const auto save = [&] {
        db::retrySave(db, [&] {
            auto tx = db.transaction();
            addLine(db, 1);
            tx.commit();
        });
    };
    const auto told = [&] {
        try {
            save();
        } catch (const db::DbError& e) {
            return e.message();
        }
        return QString();
    };
    for (const bool stored : {true, false}) {
        slowNextCommit(db, 2);
        const qint64 pid = sessionOf(db);
        const int socket = socketOf(db);
        std::thread cut = onCommit(maintenance, pid, [&](db::Connection& watcher) {
            allowConnections(watcher, false);
            if (stored)
                ::shutdown(socket, SHUT_RDWR);
            else
                watcher.scalar("SELECT pg_terminate_backend(CAST(? AS integer))", {pid});
        });
        const int before = lines();
        const QString first = told();
        cut.join();
        EXPECT_TRUE(first.contains("whether it was stored is not known yet"))
            << first.toStdString();
        EXPECT_FALSE(first.contains("Nothing of this was saved")) << first.toStdString();
        const QString whileAway = told();
        EXPECT_TRUE(whileAway.contains("is still not known")) << whileAway.toStdString();
        db::Connection allowing(maintenance);
        allowConnections(allowing, true);
        const QString settled = told();
        EXPECT_TRUE(settled.contains(stored ? "was stored after all" : "was not stored"))
            << settled.toStdString();
        EXPECT_EQ(lines(), before + (stored ? 1 : 0)) << stored;
        save();
        EXPECT_EQ(lines(), before + (stored ? 2 : 1)) << stored;
    }
}

// An audit remark is no save: one whose COMMIT went unanswered while the server stays away is
// never told as a save whose outcome is not known, and the next save stores its own lines.
TEST_F(ServerSession, ARemarkCutInItsCommitIsNeverToldAsASave) {
    addSlowCommits(*admin);
    db.setReopenWait(200);
    const QString database = admin->scalar("SELECT current_database()").toString();
    const QString maintenance =
        QString(folder.path()).replace("/" + database + "?", QStringLiteral("/postgres?"));
    const auto allowConnections = [database](db::Connection& c, bool allow) {
        c.execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                      .arg(database, allow ? "true" : "false"));
    };
    const auto save = [&] {
        auto tx = db.transaction();
        addLine(db, 2);
        tx.commit();
    };
    slowNextCommit(db, 2);
    const qint64 pid = sessionOf(db);
    const int socket = socketOf(db);
    std::thread cut = onCommit(maintenance, pid, [&](db::Connection& watcher) {
        allowConnections(watcher, false);
        ::shutdown(socket, SHUT_RDWR);
    });
    EXPECT_THROW(
        {
            auto tx = db.transaction(db::Writing::Remark);
            addLine(db, 1);
            tx.commit();
        },
        db::DbError);
    cut.join();
    EXPECT_FALSE(db.saveUnsettled());
    ui::ScriptedResponder responder;
    EXPECT_FALSE(ui::guarded(save));
    ASSERT_EQ(responder.texts().size(), 1);
    const QString whileAway = responder.texts()[0];
    EXPECT_TRUE(whileAway.contains("cannot be reached")) << whileAway.toStdString();
    EXPECT_FALSE(whileAway.contains("save cut")) << whileAway.toStdString();
    db::Connection allowing(maintenance);
    allowConnections(allowing, true);
    EXPECT_TRUE(ui::guarded(save));
    EXPECT_EQ(responder.texts().size(), 1) << responder.texts().join('\n').toStdString();
    // The cut remark's server went on to store it; the save stored its line.
    EXPECT_EQ(admin->scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber WHERE ControlNum = 2"),
              1);
}

// A remark whose COMMIT the network cut while its session's process goes on (a long COMMIT):
// before the next remark its session is given a few seconds' looks, then ended, and what it
// stored is found then; the remark is neither refused again and again nor told as a save.
TEST_F(ServerSession, ARemarkCutWhileItsSessionStaysIsEndedThenLookedUp) {
    addSlowCommits(*admin);
    const struct {
        const char* name;
        int commitSeconds;
        bool stored;
    } cases[] = {{"its COMMIT ends within the looks", 2, true},
                 {"its COMMIT outlasts them", 60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = lines();
        slowNextCommit(db, c.commitSeconds);
        const qint64 pid = sessionOf(db);
        const int socket = socketOf(db);
        std::thread cut =
            onCommit(folder.path(), pid, [&](db::Connection&) { ::shutdown(socket, SHUT_RDWR); });
        EXPECT_THROW(
            {
                auto tx = db.transaction(db::Writing::Remark);
                addLine(db, 1);
                tx.commit();
            },
            db::DbError);
        cut.join();
        EXPECT_FALSE(db.saveUnsettled());
        std::optional<bool> stored;
        EXPECT_NO_THROW(stored = db.cutRemarkStored());
        EXPECT_EQ(stored, std::optional<bool>(c.stored));
        EXPECT_FALSE(db.cutRemarkStored().has_value());
        EXPECT_TRUE(admin->query("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS integer)",
                                 {pid})
                        .eof());
        EXPECT_EQ(lines(), before + (c.stored ? 1 : 0));
    }
}

// The COMMIT's wait let something run that failed, and the server, stopped, answered the cancel
// too late: the session is given up, and the transaction is settled by its receipt once the
// server goes on: a save's at the next save, which is told what became of it; a remark's before
// the next write, never told as a save.
TEST_F(ServerSession, ATransactionLeftInItsCommitByAFailureOfItsWaitIsSettledByItsReceipt) {
    const struct {
        const char* name;
        db::Writing what;
        const char* nextSaveTold;
    } cases[] = {
        {"a save", db::Writing::Save, "was stored after all: do not save its lines again"},
        {"a remark", db::Writing::Remark, ""},
    };
    const auto count = [&](int line) {
        return admin
            ->scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber WHERE ControlNum = ?", {line})
            .toInt();
    };
    const auto save = [&] {
        try {
            auto tx = db.transaction();
            addLine(db, 2);
            tx.commit();
            return QString();
        } catch (const db::DbError& e) {
            return e.message();
        }
    };
    const auto forget = qScopeGuard([] {
        db::setAnswerWaitObserver({});
        db::setStatementObserver({});
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 pid = sessionOf(db);
        std::optional<testkit::StoppedSession> stopped;
        db::setStatementObserver([&](const db::Connection& on, const QString& sql,
                                     const QVariantList&) {
            if (&on == &db && !stopped && sql.startsWith("COMMIT"))
                stopped.emplace(pid, 10000);
        });
        bool thrown = false;
        db::setAnswerWaitObserver([&](qint64 waited) {
            if (waited >= 100 && !thrown) {
                thrown = true;
                throw std::runtime_error("thrown by a handler");
            }
        });
        QString said;
        try {
            auto tx = db.transaction(c.what);
            addLine(db, 1);
            tx.commit();
        } catch (const std::runtime_error& e) {
            said = QString::fromLatin1(e.what());
        }
        db::setAnswerWaitObserver({});
        db::setStatementObserver({});
        EXPECT_EQ(said, "thrown by a handler");
        EXPECT_EQ(db.saveUnsettled(), c.what == db::Writing::Save);
        // The server goes on and commits what it was sent.
        stopped.reset();
        const QString told = save();
        if (*c.nextSaveTold) {
            EXPECT_TRUE(told.contains(c.nextSaveTold)) << told.toStdString();
            EXPECT_EQ(save(), QString());
        } else {
            EXPECT_EQ(told, QString());
            // Found stored by the save, for the remark's writer to leave out.
            EXPECT_EQ(db.cutRemarkStored(), std::optional<bool>(true));
        }
        EXPECT_EQ(count(1), 1);
        EXPECT_EQ(count(2), 1);
        admin->execute("DELETE FROM Billing..tbParsLastNumber");
    }
}

// A remark's COMMIT goes unanswered because its server process stopped, which goes on holding
// the write turn: the next save waits for it in vain and is told that this workstation's own
// earlier session holds what it needs, not another workstation. Once that session is gone the
// save goes through.
TEST_F(ServerSession, ASaveHeldUpByTheWorkstationsOwnStalledSessionSaysSo) {
    addSlowCommits(*admin);
    db.setAnswerWait(1000);
    db.setBusyTimeout(300);
    slowNextCommit(db, 3);
    const qint64 pid = sessionOf(db);
    std::optional<testkit::StoppedSession> stopped;
    std::thread stop =
        onCommit(folder.path(), pid, [&](db::Connection&) { stopped.emplace(pid, 30000); });
    db::startAction();
    EXPECT_THROW(
        {
            auto tx = db.transaction(db::Writing::Remark);
            addLine(db, 1);
            tx.commit();
        },
        db::DbError);
    stop.join();
    ASSERT_TRUE(stopped.has_value());
    const auto save = [&] {
        auto tx = db.transaction();
        addLine(db, 2);
        tx.commit();
    };
    db::startAction();
    ui::ScriptedResponder responder;
    // Not offered again and again as another's lock.
    responder.answer(ui::Answer::Cancel);
    EXPECT_FALSE(ui::guarded(save));
    ASSERT_EQ(responder.texts().size(), 1) << responder.texts().join('\n').toStdString();
    const QString said = responder.texts()[0];
    for (const char* phrase :
         {"may still store what this workstation sent it at",
          "nothing was saved now", "what you typed is still on the screen"})
        EXPECT_TRUE(said.contains(phrase)) << said.toStdString();
    EXPECT_FALSE(said.contains("Another workstation")) << said.toStdString();

    stopped->resume();
    const auto oldSessionThere = [&] {
        return !admin->query("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS integer)", {pid})
                    .eof();
    };
    for (int i = 0; i < 200 && oldSessionThere(); ++i)
        QThread::msleep(50);
    db::startAction();
    EXPECT_TRUE(ui::guarded(save)) << responder.texts().join('\n').toStdString();
    EXPECT_EQ(admin->scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber WHERE ControlNum = 2"),
              1);
}

// After a crash the server hands out again the transaction ids it never wrote to disk: another
// workstation's save may take the id of the cut one.
TEST(CrashedServer, ASaveCutInItsCommitByTheCrashRunsAgainAndIsStoredOnce) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    QTemporaryDir dir;
    const QString host = dir.path() + QStringLiteral("/server");
    const auto pgServer = [&](const QString& action, const QStringList& more = {}) {
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedChannels);
        script.start(testkit::pgServerScript(), QStringList{action, host} + more);
        ASSERT_TRUE(script.waitForFinished(120000) && script.exitCode() == 0)
            << action.toStdString();
    };
    pgServer("start");
    const auto stop = qScopeGuard([&] { pgServer("stop"); });
    const auto address = [&](const QString& database) {
        return QStringLiteral("postgresql://postgres@localhost/%1?host=%2")
            .arg(database, QString::fromLatin1(QUrl::toPercentEncoding(host)));
    };
    db::Connection maintenance(address("postgres"));
    maintenance.execute("CREATE DATABASE velmar");
    // Each commit waits for its log, as on a hospital's server: the log of a save in its COMMIT
    // is not written yet when the server crashes.
    maintenance.execute("ALTER DATABASE velmar SET synchronous_commit = on");
    auto a = server::open(address("velmar"));
    addSlowCommits(*a);
    const auto count = [&](int line) {
        return server::open(address("velmar"))
            ->scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber WHERE ControlNum = ?", {line})
            .toInt();
    };
    for (const bool anotherSavesFirst : {true, false}) {
        const int line = anotherSavesFirst ? 1 : 3;
        // Held until the crash ends it.
        slowNextCommit(*a, 60);
        std::thread crash =
            onCommit(address("velmar"), sessionOf(*a), [&](db::Connection&) { pgServer("crash"); });
        // The cut workstation asks once the server is back; the other saves before it.
        db::setLockWaitObserver([&](bool waiting) {
            if (!waiting || !crash.joinable())
                return;
            crash.join();
            if (!anotherSavesFirst)
                return;
            auto b = server::open(address("velmar"));
            auto tx = b->transaction();
            b->execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (?)", {line + 1});
            tx.commit();
        });
        EXPECT_NO_THROW(db::retrySave(*a, [&] {
            auto tx = a->transaction();
            a->execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (?)", {line});
            tx.commit();
        })) << anotherSavesFirst;
        db::setLockWaitObserver({});
        if (crash.joinable())
            crash.join();
        EXPECT_EQ(count(line), 1) << anotherSavesFirst;
        EXPECT_EQ(count(line + 1), anotherSavesFirst ? 1 : 0);
    }
}

TEST_F(ServerSession, ASavesReceiptIsKeptAWeek) {
    admin->execute("INSERT INTO Billing..save_receipt (receipt, made) VALUES (gen_random_uuid(), "
                   "now() - interval '8 days'), (gen_random_uuid(), now() - interval '6 days')");
    auto tx = db.transaction();
    addLine(db, 1);
    tx.commit();
    const auto olderThan = [&](int days) {
        return admin
            ->scalar("SELECT COUNT(*) FROM Billing..save_receipt WHERE made < now() - "
                     "CAST(? AS interval)",
                     {QStringLiteral("%1 days").arg(days)})
            .toInt();
    };
    EXPECT_EQ(olderThan(7), 0);
    EXPECT_EQ(olderThan(5), 1);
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
        EXPECT_NE(e.kind(), db::DbError::Kind::Lost)
            << "run again behind the clerk's back: " << e.message().toStdString();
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
    db.setReopenWait(200);
    // A print's own writes are told as the statement not printed: the clerk typed nothing.
    const struct {
        db::Writing what;
        const char* says;
        const char* never;
    } cases[] = {
        {db::Writing::Save, "what you typed is still on the screen", "not printed"},
        {db::Writing::Print, "The statement was not printed.", "what you typed"},
    };
    for (const auto& c : cases) {
        maintenance.execute(
            QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(database));
        endSession(sessionOf(db));
        ui::ScriptedResponder responder;
        EXPECT_FALSE(ui::guarded([&] {
            auto tx = db.transaction(c.what);
            addLine(db, 1);
            tx.commit();
        }));
        maintenance.execute(
            QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(database));
        ASSERT_EQ(responder.prompts().size(), 1);
        const QString said = responder.prompts()[0].text;
        EXPECT_TRUE(said.contains(":5432/" + database + " cannot be reached"))
            << said.toStdString();
        EXPECT_TRUE(said.contains(c.says)) << said.toStdString();
        EXPECT_FALSE(said.contains(c.never)) << said.toStdString();
        addLine(db, 2);
    }
    EXPECT_EQ(lines(), 2);
}

// The server takes what is sent and answers nothing (its process hangs): the statement is given
// up at its bound, the screen's thread has its turn all the while, and the clerk is told that
// the server did not answer and what became of the action; once the server goes on, so does the
// workstation, and a save whose COMMIT went unanswered is settled by its receipt.
TEST_F(ServerSession, AStatementTheServerDoesNotAnswerIsGivenUpAtItsBound) {
    db.setAnswerWait(2000);
    QElapsedTimer since;
    qint64 longestGap = 0;
    qint64 lastTold = 0;
    db::setAnswerWaitObserver([&](qint64 waited) {
        lastTold = waited;
        longestGap = std::max(longestGap, since.restart());
    });
    const auto forget = qScopeGuard([] {
        db::setAnswerWaitObserver({});
        db::setStatementObserver({});
    });
    const auto save = [&] {
        auto tx = db.transaction();
        addLine(db, 1);
        tx.commit();
    };
    const auto print = [&] {
        auto tx = db.transaction(db::Writing::Print);
        addLine(db, 1);
        tx.commit();
    };
    const struct {
        const char* name;
        // The statement the server stops before; none: before the action.
        const char* stopAt;
        std::function<void()> action;
        const char* says;
        int stored;
    } cases[] = {
        {"a read", "", [&] { db.query("SELECT * FROM Billing..tbParsLastNumber"); },
         "Try again in a moment", 0},
        {"a save's line", "INSERT", save, "nothing of this save was stored", 0},
        {"a print's number", "INSERT", print, "the statement was not printed", 0},
        {"a save's COMMIT", "COMMIT", save, "whether it was stored is not known yet", 1},
    };
    for (const auto& c : cases) {
        const int before = lines();
        const qint64 pid = sessionOf(db);
        std::optional<testkit::StoppedSession> stopped;
        if (!*c.stopAt)
            stopped.emplace(pid);
        db::setStatementObserver([&](const db::Connection& on, const QString& sql,
                                     const QVariantList&) {
            if (&on == &db && !stopped && sql.startsWith(c.stopAt))
                stopped.emplace(pid);
        });
        QString said;
        QElapsedTimer took;
        took.start();
        since.start();
        longestGap = 0;
        try {
            c.action();
        } catch (const db::DbError& e) {
            said = e.message();
        }
        const qint64 waited = took.elapsed();
        db::setStatementObserver({});
        EXPECT_TRUE(said.contains("did not answer for 2 seconds")) << said.toStdString();
        EXPECT_TRUE(said.contains(c.says)) << said.toStdString();
        EXPECT_GE(waited, 2000) << c.name;
        EXPECT_LT(waited, 5000) << c.name;
        EXPECT_LT(longestGap, 300) << c.name;
        EXPECT_EQ(lastTold, -1) << c.name;
        EXPECT_FALSE(db.sessionOpen()) << c.name;
        stopped.reset();
        // The clerk's next click.
        db::startAction();
        if (c.stored) {
            QString settled;
            std::optional<db::DbError::Kind> kind;
            try {
                save();
            } catch (const db::DbError& e) {
                settled = e.message();
                kind = e.kind();
            }
            EXPECT_TRUE(settled.contains("was stored after all")) << settled.toStdString();
            // News of an earlier save, not this one's failure.
            EXPECT_EQ(kind, db::DbError::Kind::StoredEarlier);
        }
        EXPECT_EQ(lines(), before + c.stored) << c.name;
        save();
        EXPECT_EQ(lines(), before + c.stored + 1) << c.name;
    }
}

// What a statement's wait lets the screen run (a window activated, a call queued before it)
// starts no statement of the waiting connection: such a statement is refused as asked inside
// the wait, never as another workstation's lock; the error boundary opens no box for it there,
// as none could be answered, and tells the clerk once the wait is over that his save was not
// done; the waiting statement goes on and is stored.
TEST_F(ServerSession, AStatementAskedInsideAnotherStatementsWaitIsRefusedAndToldAfterIt) {
    addLine(*admin, 1);
    std::optional<db::Transaction> held(admin->transaction());
    admin->execute("UPDATE Billing..tbParsLastNumber SET ControlNum = 2");
    std::optional<db::DbError> refused;
    ui::ScriptedResponder responder;
    bool guardedRan = true;
    db::setAnswerWaitObserver([&](qint64 waited) {
        if (waited < 0)
            return;
        if (!refused) {
            try {
                db.query("SELECT 1");
                refused = db::DbError("ran");
            } catch (const db::DbError& e) {
                refused = e;
            }
            guardedRan = ui::guarded([&] { addLine(db, 9); });
        }
        if (waited >= 300 && held)
            held.reset();
    });
    const auto forget = qScopeGuard([] { db::setAnswerWaitObserver({}); });
    db.execute("UPDATE Billing..tbParsLastNumber SET ControlNum = 3");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind(), db::DbError::Kind::Waiting) << refused->message().toStdString();
    EXPECT_FALSE(guardedRan);
    EXPECT_EQ(responder.texts(), QStringList());
    EXPECT_EQ(admin->scalar("SELECT ControlNum FROM Billing..tbParsLastNumber").toInt(), 3);
    EXPECT_EQ(lines(), 1);
    // The event loop's next turn, after the action that waited: the server has answered.
    QCoreApplication::processEvents();
    EXPECT_EQ(responder.texts(), QStringList{refused->message()});
    EXPECT_EQ(refused->message(), "The database server was still answering an earlier statement "
                                  "when this was asked, so this was not done. Do it again.");
    EXPECT_EQ(lines(), 1);
}

// Anything the wait lets run may throw: the statement left by it is cancelled, and the
// connection takes statements again (the session kept when the server answers the cancel,
// replaced when it does not). Where the server's answer says the statement was done, the caller
// goes on from it and the failure is told on its own.
TEST_F(ServerSession, AStatementLeftByAFailureOfWhatItsWaitRanLeavesTheConnectionUsable) {
    addLine(*admin, 1);
    // Where the session's server process is held: by another's lock, stopped from the start, or
    // stopped at the statement (a save's at its COMMIT), which it goes on to answer before the
    // failure is read.
    enum class Held { ByLock, Stopped, Answered };
    const struct {
        const char* name;
        const char* statement;
        bool inSave;
        Held held;
        // What the caller hears, what is told on its own, and the number the statement leaves
        // stored.
        const char* told;
        const char* toldOnItsOwn;
        int stored;
    } cases[] = {
        {"a statement held by another's lock",
         "UPDATE Billing..tbParsLastNumber SET ControlNum = 3", false, Held::ByLock,
         "thrown by a handler", "", 1},
        {"a save's line held by another's lock",
         "UPDATE Billing..tbParsLastNumber SET ControlNum = 3", true, Held::ByLock,
         "thrown by a handler", "", 1},
        {"a read of a stopped session", "SELECT COUNT(*) FROM Billing..tbParsLastNumber", false,
         Held::Stopped, "thrown by a handler", "", 1},
        // The server's answer says the statement was done: it counts.
        {"a save's COMMIT answered after the failure",
         "UPDATE Billing..tbParsLastNumber SET ControlNum = 3", true, Held::Answered, "",
         "thrown by a handler", 3},
        {"a statement answered after the failure",
         "UPDATE Billing..tbParsLastNumber SET ControlNum = 3", false, Held::Answered, "",
         "thrown by a handler", 3},
        {"a read answered after the failure", "SELECT COUNT(*) FROM Billing..tbParsLastNumber",
         false, Held::Answered, "", "thrown by a handler", 1},
    };
    testkit::WaitFailuresTold toldOnItsOwn;
    const auto forget = qScopeGuard([] {
        db::setAnswerWaitObserver({});
        db::setStatementObserver({});
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toldOnItsOwn.texts.clear();
        std::optional<db::Transaction> held;
        std::optional<testkit::StoppedSession> stopped;
        const qint64 pid = sessionOf(db);
        if (c.held == Held::Stopped) {
            stopped.emplace(pid, 8000);
        } else if (c.held == Held::ByLock) {
            held.emplace(admin->transaction());
            admin->execute("UPDATE Billing..tbParsLastNumber SET ControlNum = 2");
        } else {
            // As the server is sent it: the database named as its schema.
            const QString answered = c.inSave ? QString("COMMIT")
                                              : QString(c.statement).replace("Billing..", "billing.");
            db::setStatementObserver([&, answered](const db::Connection& on, const QString& sql,
                                                   const QVariantList&) {
                if (&on == &db && !stopped && sql.startsWith(answered))
                    stopped.emplace(pid, 8000);
            });
        }
        bool thrown = false;
        db::setAnswerWaitObserver([&](qint64 waited) {
            if (waited >= 100 && !thrown) {
                thrown = true;
                if (c.held == Held::Answered) {
                    // The process goes on, and answers before the cancel reaches it.
                    stopped->resume();
                    while (admin->scalar("SELECT state FROM pg_stat_activity WHERE pid = "
                                         "CAST(? AS integer)",
                                         {pid})
                               .toString() != "idle")
                        QThread::msleep(10);
                }
                throw std::runtime_error("thrown by a handler");
            }
        });
        QString said;
        try {
            std::optional<db::Transaction> tx;
            if (c.inSave)
                tx.emplace(db.transaction());
            db.execute(c.statement);
            if (tx)
                tx->commit();
        } catch (const std::runtime_error& e) {
            said = QString::fromLatin1(e.what());
        }
        db::setAnswerWaitObserver({});
        db::setStatementObserver({});
        EXPECT_EQ(said, c.told);
        EXPECT_EQ(toldOnItsOwn.texts.join(""), c.toldOnItsOwn);
        held.reset();
        stopped.reset();
        EXPECT_EQ(admin->scalar("SELECT ControlNum FROM Billing..tbParsLastNumber").toInt(),
                  c.stored);
        EXPECT_FALSE(db.saveUnsettled());
        db.execute("UPDATE Billing..tbParsLastNumber SET ControlNum = ControlNum + 10");
        auto tx = db.transaction();
        addLine(db, 5);
        tx.commit();
        const QVariant highest =
            admin->scalar("SELECT MAX(ControlNum) FROM Billing..tbParsLastNumber");
        EXPECT_EQ(highest.toInt(), c.stored + 10);
        EXPECT_EQ(lines(), 2);
        db.execute("DELETE FROM Billing..tbParsLastNumber WHERE ControlNum = 5");
        db.execute("UPDATE Billing..tbParsLastNumber SET ControlNum = 1");
    }
}

// A cancel asked for a statement the server answers meanwhile may reach the server after the
// answer: the session takes its next statement only once the server has had the cancel, so that
// it never stops that one. Here the server gets it half a second late, while the next statement
// would be running; or not within the bound, when the session is replaced: the next statement,
// a write on its own (a credit limit, a tick) on a session named by an earlier one, goes out on
// the new session.
TEST_F(ServerSession, ACancelStillOnItsWayNeverStopsTheSessionsNextStatement) {
    for (const int lateMs : {500, 2500}) {
        SCOPED_TRACE(lateMs);
        testkit::ServerRelay relay(testkit::serverSocket(db));
        db::Connection clerk(testkit::addressThrough(relay, folder.path(), 3));
        addLine(clerk, 1);
        const qint64 pid = sessionOf(clerk);
        testkit::WaitFailuresTold toldOnItsOwn;
        std::thread late;
        const auto forget = qScopeGuard([&] {
            db::setAnswerWaitObserver({});
            if (late.joinable())
                late.join();
        });
        bool thrown = false;
        db::setAnswerWaitObserver([&](qint64 waited) {
            if (waited < 100 || thrown)
                return;
            thrown = true;
            relay.holdNewConnections(true);
            late = std::thread([&relay, lateMs] {
                QThread::msleep(lateMs);
                relay.holdNewConnections(false);
            });
            throw std::runtime_error("thrown by a handler");
        });
        EXPECT_EQ(clerk.scalar("SELECT 7 FROM pg_sleep(0.3)").toInt(), 7);
        db::setAnswerWaitObserver({});
        EXPECT_EQ(toldOnItsOwn.texts, QStringList{"thrown by a handler"});
        QString said;
        try {
            clerk.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) "
                          "SELECT 8 FROM pg_sleep(1)");
        } catch (const db::DbError& e) {
            said = e.message();
        }
        EXPECT_TRUE(said.isEmpty()) << said.toStdString();
        EXPECT_EQ(lines(), 2);
        EXPECT_EQ(sessionOf(clerk) == pid, lateMs < 2000);
        admin->execute("DELETE FROM Billing..tbParsLastNumber");
    }
}

// The server falls silent, to new connections too. A click waits for it once: the remark's
// BEGIN goes unanswered, and the save after it is given up at once, without knocking for a new
// session (which would wait the connect timeout of 3 seconds). The next click knocks once, and
// what it goes on to send is given up at once too. Each is told that the server did not answer.
TEST_F(ServerSession, AClickWaitsForASilentServerOnce) {
    testkit::ServerRelay relay(testkit::serverSocket(db));
    db::Connection clerk(testkit::addressThrough(relay, folder.path(), 3));
    clerk.setAnswerWait(1000);
    const auto write = [&](db::Writing what) {
        try {
            auto tx = clerk.transaction(what);
            addLine(clerk, 1);
            tx.commit();
            return QString();
        } catch (const db::DbError& e) {
            return e.message();
        }
    };
    const auto read = [&] {
        try {
            clerk.query("SELECT * FROM Billing..tbParsLastNumber");
            return QString();
        } catch (const db::DbError& e) {
            return e.message();
        }
    };
    relay.fallSilent();
    db::startAction();
    const QString remark = write(db::Writing::Remark);
    const QString save = write(db::Writing::Save);
    db::startAction();
    const QString nextRead = read();
    const QString nextSave = write(db::Writing::Save);
    const struct {
        const char* name;
        const QString& said;
        QStringList says;
    } told[] = {
        {"the remark", remark, {"did not answer for 1 seconds"}},
        {"the save after it",
         save,
         {"did not answer for 1 seconds", "nothing of this save was stored"}},
        {"the next click's read",
         nextRead,
         {"did not answer for 3 seconds", "Try again in a moment"}},
        {"the save after it",
         nextSave,
         {"did not answer for 3 seconds", "nothing of this save was stored"}},
    };
    for (const auto& t : told) {
        for (const QString& phrase : t.says)
            EXPECT_TRUE(t.said.contains(phrase)) << t.name << ": " << t.said.toStdString();
        for (const char* never : {"cannot be reached", "Check that", "timeout expired"})
            EXPECT_FALSE(t.said.contains(never)) << t.name << ": " << t.said.toStdString();
    }
    relay.answerAgain();
    db::startAction();
    EXPECT_EQ(write(db::Writing::Save), QString());
    EXPECT_EQ(lines(), 1);
}

// The server stops in the milliseconds after it took a new session: the driver's own statements
// after connecting would wait for it for ever, and the open is given up at the connect timeout.
TEST_F(ServerSession, TheDriversOwnOpenIsBoundedWhenTheServerStopsRightAfterConnecting) {
    testkit::ServerRelay relay(testkit::serverSocket(db));
    relay.fallSilentOnceConnected();
    const db::ServerAddress direct = db::ServerAddress::parse(folder.path());
    try {
        db::Connection clerk(QStringLiteral("postgresql://%1@127.0.0.1:%2/%3?connect_timeout=1&"
                                            "sslmode=disable&gssencmode=disable")
                                 .arg(direct.user)
                                 .arg(relay.port())
                                 .arg(direct.database));
        ADD_FAILURE() << "opened on a server that stopped";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("did not answer for 1 seconds"))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("cannot be reached")) << e.message().toStdString();
    }
}

} // namespace
