// Focus that moves while a statement waits for the server (a call queued before the statement
// moves it) takes effect once the wait is over: what leaving the box saves runs then, on the
// same connection, stored once, and no box opens inside the wait.
#include "data_folder.h"
#include "stopped_session.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Runs `run` each time the watched object is sent an event of `type`.
class OnEvent : public QObject {
public:
    OnEvent(QObject* watched, QEvent::Type type, std::function<void()> run)
        : QObject(watched), m_type(type), m_run(std::move(run)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type)
            m_run();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_run;
};

// The program's own wait for the server's answer, as start-up installs it.
class WaitFocus : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        if (!testkit::onServer())
            GTEST_SKIP() << "a statement waits for the server's answer on the server only";
        ui::showBusyPointerWhileLocked();
    }
    void TearDown() override {
        db::setAnswerWaitObserver({});
        db::setLockWaitObserver({});
    }
};

TEST_F(WaitFocus, AFocusMovedInsideAStatementsWaitSavesWhatItLeftOnceTheWaitIsOver) {
    ui::ScriptedResponder responder;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* left = new QLineEdit;
    auto* next = new QLineEdit;
    layout->addWidget(left);
    layout->addWidget(next);
    window.show();
    QApplication::setActiveWindow(&window);
    left->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return left->hasFocus(); }, 2000));
    int saves = 0;
    // Leaving the box saves what it holds, as the visit's credit limit does.
    new OnEvent(left, QEvent::FocusOut, [&] {
        ui::guarded([&] {
            db.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (?)", {++saves});
        });
    });

    // Queued before the statement, run by its wait.
    QTimer::singleShot(0, next, [next] { next->setFocus(); });
    {
        const testkit::StoppedSession stopped(db.scalar("SELECT pg_backend_pid()").toLongLong(),
                                              600);
        EXPECT_TRUE(db.query("SELECT COUNT(*) FROM Billing..tbParsLastNumber").eof() == false);
    }
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return saves > 0; }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber").toInt(), 1);
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join("\n").toStdString();
}

TEST_F(WaitFocus, ABoxOpenedInsideAStatementsWaitTakesKeysAndEveryWindowAnswersAfter) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    box->setFocus();

    bool answeredByKey = false;
    // Queued before the statement, run by its wait: a box the clerk must be able to answer.
    QTimer::singleShot(0, &window, [&] {
        QMessageBox question(QMessageBox::Question, "Velmar", "Go on?",
                             QMessageBox::Yes | QMessageBox::No, &window);
        QTimer::singleShot(100, &question, [&] { QTest::keyClick(&question, Qt::Key_Escape); });
        // Should the key be dropped, the test fails instead of hanging (hidden, not closed: a
        // dropped close would leave it up).
        QTimer::singleShot(3000, &question, [&] { question.hide(); });
        answeredByKey = question.exec() == QMessageBox::No;
    });
    {
        const testkit::StoppedSession stopped(db.scalar("SELECT pg_backend_pid()").toLongLong(),
                                              600);
        EXPECT_FALSE(db.query("SELECT COUNT(*) FROM Billing..tbParsLastNumber").eof());
    }
    EXPECT_TRUE(answeredByKey);
    QTest::keyClicks(box, "9000");
    EXPECT_EQ(box->text(), "9000");
}

} // namespace
