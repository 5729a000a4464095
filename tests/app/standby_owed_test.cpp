// A stand-by changes the user, not what the workstation owes the server: a write it gave up on is
// settled on its one session before the next user's first write, and every part of the program
// writes on that session.
#include "app/patients.h"
#include "app/session.h"
#include "builders.h"
#include "db/db_error.h"
#include "db/statement_observer.h"
#include "staging.h"
#include "standby_fixture.h"
#include "stopped_session.h"
#include "workspace/bill_close.h"
#include "workspace/visit_header.h"

#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <functional>
#include <optional>

namespace {

// What an action was told: its failure's words, or nothing.
QString toldBy(const std::function<void()>& action) {
    try {
        action();
        return {};
    } catch (const db::DbError& e) {
        return e.message();
    }
}

class StandByOwing : public StandBy {
protected:
    void SetUp() override {
        StandBy::SetUp();
        testkit::addPatient(db);
        testkit::AdmissionSpec visit;
        visit.idNum = QStringLiteral("OP123");
        testkit::addAdmission(db, visit);
        testkit::addAdmission(db);
    }
    void TearDown() override {
        db::setStatementObserver({});
        db::setAnswerWaitObserver({});
        stalled.reset();
        StandBy::TearDown();
    }

    // Runs `action` with the session's server process stopped as it is sent the statement that
    // `sql` matches, the session's answer waited for a second; what the action was told.
    QString stalledAt(const char* sql, const std::function<void()>& action) {
        const QRegularExpression statementSought(QString::fromLatin1(sql));
        db::Connection& c = app::session();
        c.setAnswerWait(1000);
        pid = processOf(c);
        db::setStatementObserver(
            [&](const db::Connection& on, const QString& statement, const QVariantList&) {
                if (&on == &c && !stalled && statement.contains(statementSought))
                    stalled.emplace(pid, 30000);
            });
        const QString told = toldBy(action);
        db::setStatementObserver({});
        lastChange = db.scalar("SELECT CAST(state_change AS text) FROM pg_stat_activity WHERE "
                               "pid = CAST(? AS integer)",
                               {pid})
                         .toString();
        // Whatever waits next on the workstation lets the stalled process go on meanwhile.
        db::setAnswerWaitObserver([this](qint64 waited) {
            if (waited >= 500 && stalled)
                stalled->resume();
        });
        return told;
    }

    // Lets the stalled process go on and waits until what it was sent is done: it is gone, or
    // idle again after it.
    void stalledProcessDone() {
        stalled.reset();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return db.query("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS integer) "
                                "AND (state <> 'idle' OR CAST(state_change AS text) = ?)",
                                {pid, lastChange})
                    .eof();
            },
            20000));
    }

    std::optional<testkit::StoppedSession> stalled;
    qint64 pid = 0;
    QString lastChange;
};

// Who logs in at the Unlock after the write given up on.
const char* const kUsers[] = {"1001", "1002"};

// A credit limit given up while its session's process stalls would be stored over the one typed
// after the Unlock once that process goes on: the later one is stored, whoever logged in.
TEST_F(StandByOwing, ACreditLimitGivenUpIsNeverStoredOverOneSavedAfterTheUnlock) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    const auto save = [](const char* typed) {
        return [typed] {
            EXPECT_EQ(workspace::saveVisitCreditLimit("OP123", QString::fromLatin1(typed)),
                      std::nullopt);
        };
    };
    for (const char* user : kUsers) {
        SCOPED_TRACE(user);
        ASSERT_EQ(toldBy(save("5,000")), QString());
        const QString first = stalledAt("CreditLine = \\?", save("6,000"));
        EXPECT_TRUE(first.contains("whether this was saved is not known")) << first.toStdString();

        db::startAction();
        app::frmStandBy lock(window.get());
        ASSERT_TRUE(unlockAs(lock, user)) << responder.texts().join('\n').toStdString();
        EXPECT_EQ(app::gEmployeeCode, user);
        db::startAction();
        EXPECT_EQ(toldBy(save("6,500")), QString());

        ASSERT_NO_FATAL_FAILURE(stalledProcessDone());
        EXPECT_DOUBLE_EQ(
            db.scalar("SELECT CreditLine FROM Patient_Data..tbOutPatient WHERE IDNum = 'OP123'")
                .toDouble(),
            6500);
        db::setAnswerWaitObserver({});
    }
}

// Another user's Unlock while the process of a credit limit given up on is still silent: the
// log-in's row would be its first write, so the log-in is refused, told as a log-in refused
// (the box with what was typed is gone); once the process is done, the Unlock lets the user in.
TEST_F(StandByOwing, AnUnlockRefusedForTheLastUsersChangeSaysTheLogInDidNotHappen) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    const QString first =
        stalledAt("CreditLine = \\?", [] { workspace::saveVisitCreditLimit("OP123", "6,000"); });
    ASSERT_TRUE(first.contains("whether this was saved is not known")) << first.toStdString();
    // Silent through the Unlock.
    db::setAnswerWaitObserver({});

    responder.clear();
    db::startAction();
    app::frmStandBy lock(window.get());
    EXPECT_FALSE(unlockAs(lock, "1002"));
    EXPECT_EQ(app::gEmployeeCode, "1001");
    const QStringList told = responder.texts().filter("sent it at");
    ASSERT_EQ(told.size(), 1) << responder.texts().join('\n').toStdString();
    EXPECT_TRUE(told[0].contains(QRegularExpression(
        "may still store what this workstation sent it at \\d\\d:\\d\\d without an answer, the "
        "previous user's change: you are not logged in\\. Unlock again in a moment")))
        << told[0].toStdString();
    for (const char* untrue : {"what you typed", "nothing was saved", "Try again"})
        EXPECT_FALSE(told[0].contains(untrue)) << untrue << ": " << told[0].toStdString();

    ASSERT_NO_FATAL_FAILURE(stalledProcessDone());
    db::startAction();
    EXPECT_TRUE(unlockAs(lock, "1002")) << responder.texts().join('\n').toStdString();
    EXPECT_EQ(app::gEmployeeCode, "1002");
}

// A line's save whose COMMIT went unanswered: the first write after the Unlock (the next save,
// or another user's log-in) tells what became of it, never as another workstation's, and the
// line is stored once.
TEST_F(StandByOwing, ASaveLeftNotKnownIsToldAfterTheUnlockAndStoredOnce) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    const auto saveLine = [](const char* refNum) {
        return [refNum] {
            db::Connection& c = app::session();
            auto tx = c.transaction();
            testkit::ChargeSpec line;
            line.refNum = QString::fromLatin1(refNum);
            testkit::addCharge(c, line);
            tx.commit();
        };
    };
    const auto stored = [this](const char* refNum) {
        return db.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = ?",
                         {QString::fromLatin1(refNum)})
            .toInt();
    };
    const struct {
        const char* user;
        const char* cut;
        const char* next;
    } cases[] = {{"1001", "CS1", "CS2"}, {"1002", "CS3", "CS4"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.user);
        const QString first = stalledAt("^COMMIT", saveLine(k.cut));
        EXPECT_TRUE(first.contains("whether it was stored is not known yet"))
            << first.toStdString();

        responder.clear();
        db::startAction();
        app::frmStandBy lock(window.get());
        if (!unlockAs(lock, k.user)) {
            // The log-in's row was the first write: refused with the news, the lock stays.
            db::startAction();
            ASSERT_TRUE(unlockAs(lock, k.user)) << responder.texts().join('\n').toStdString();
        }
        db::startAction();
        QStringList told = responder.texts().filter("The save cut at");
        if (const QString next = toldBy(saveLine(k.next)); !next.isEmpty()) {
            told << next;
            db::startAction();
            EXPECT_EQ(toldBy(saveLine(k.next)), QString());
        }
        ASSERT_EQ(told.size(), 1) << responder.texts().join('\n').toStdString();
        EXPECT_TRUE(told[0].contains("was stored after all")) << told[0].toStdString();
        EXPECT_TRUE(responder.texts().filter("Another workstation").isEmpty())
            << responder.texts().join('\n').toStdString();

        ASSERT_NO_FATAL_FAILURE(stalledProcessDone());
        EXPECT_EQ(stored(k.cut), 1);
        EXPECT_EQ(stored(k.next), 1);
        db::setAnswerWaitObserver({});
    }
}

// A remark whose COMMIT went unanswered is kept with the session that may still store it: after
// the same user's Unlock the next remark is written, and the cut one once.
TEST_F(StandByOwing, ARemarkCutBeforeASameUserUnlockIsWrittenOnce) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    stalledAt("^COMMIT", [] { app::gPatients.Update_LogFile(app::gEmployeeCode, "A;"); });
    db::startAction();
    app::frmStandBy lock(window.get());
    ASSERT_TRUE(unlockAs(lock, "1001"));
    ASSERT_NO_FATAL_FAILURE(stalledProcessDone());
    db::startAction();
    app::gPatients.Update_LogFile(app::gEmployeeCode, "B;");
    EXPECT_EQ(db.scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE LogSequence = 1")
                  .toString()
                  .toStdString(),
              "LogIn (BILLING):A;B;");
}

// The first user's remarks, kept while another workstation held the write turn, and the
// Unlock's own, cut by the server's restart as another user logs in: the log-in goes on, and
// they go, with the first user's log-out, to that user's row at the next remark written.
TEST_F(StandByOwing, RemarksTheUnlockCannotWriteGoToTheFirstUsersRowLater) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    {
        const db::Transaction turnHeld = db.transaction();
        app::gPatients.Update_LogFile(app::gEmployeeCode, "A;");
    }
    db::Connection& c = app::session();
    const qint64 pid = processOf(c);
    bool restarted = false;
    db::setStatementObserver([&](const db::Connection& on, const QString& sql,
                                 const QVariantList&) {
        if (&on != &c || restarted || !sql.contains("Remarks = COALESCE"))
            return;
        restarted = true;
        db.scalar("SELECT pg_terminate_backend(CAST(? AS integer))", {pid});
        while (
            !db.query("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS integer)", {pid}).eof())
            QThread::msleep(10);
    });
    app::frmStandBy lock(window.get());
    ASSERT_TRUE(unlockAs(lock, "1002")) << responder.texts().join('\n').toStdString();
    db::setStatementObserver({});
    ASSERT_TRUE(restarted);
    EXPECT_EQ(logRows(),
              (QStringList{"1001 LogIn (BILLING): (open)", "1002 LogIn (BILLING): (open)"}));

    db::startAction();
    app::gPatients.Update_LogFile(app::gEmployeeCode, "B;");
    EXPECT_EQ(logRows(), (QStringList{"1001 LogIn (BILLING):A;Standby Mode: LogIn 1002; (closed)",
                                      "1002 LogIn (BILLING):B; (open)"}));
}

// After a stand-by the bill's close dates it in the close's own transaction, on the session:
// a later step that fails leaves the bill undated, and the close then stores it all.
TEST_F(StandByOwing, AfterAnUnlockABillCloseIsOneTransaction) {
    const auto billingDate = [this] {
        return db.scalar("SELECT BillingDate FROM Patient_Data..tbOutPatient WHERE IDNum = 'OP123'");
    };
    workspace::BillClosing closing;
    closing.idNum = QStringLiteral("OP123");
    closing.statementUser = true;
    closing.employeeName = QStringLiteral("ANA CRUZ");
    const auto close = [&] {
        return workspace::closeBillWhole(
            app::session(),
            [] {
                return app::gBilling->CloseBill("OP123", {}, {}, "H0001", app::gEmployeeCode);
            },
            closing);
    };
    for (const char* user : kUsers) {
        SCOPED_TRACE(user);
        app::frmStandBy lock(window.get());
        ASSERT_TRUE(unlockAs(lock, user));
        testkit::refuseWrites(db, "refuseStatementUser", "Patient_Data..tbOutPatient",
                              "UPDATE OF SOAUserName", "disk trouble");
        const QString told = toldBy([&] { close(); });
        EXPECT_TRUE(told.contains("disk trouble")) << told.toStdString();
        EXPECT_TRUE(billingDate().isNull());
        testkit::unstage(db, "refuseStatementUser", "Patient_Data..tbOutPatient");

        EXPECT_TRUE(close().closed);
        EXPECT_FALSE(billingDate().isNull());
        db.execute("UPDATE Patient_Data..tbOutPatient SET BillingDate = NULL, SOAUserName = NULL "
                   "WHERE IDNum = 'OP123'");
    }
}

} // namespace
