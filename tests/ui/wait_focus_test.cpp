// What runs while a statement waits for the server (a call queued before the statement): focus
// it moves takes effect once the wait is over, told by event or by signal alike, and what
// leaving a box saves or checks runs then, on the same connection, stored once; no box opens
// inside the wait, and what could not run there is told once it is over; what the program
// closes itself closes once it is over, after the box the action that waited shows.
#include "statement_wait_test.h"
#include "stopped_session.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"
#include "ui/statement_wait.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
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

using WaitFocus = testkit::StatementWaitTest;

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

TEST_F(WaitFocus, ACellLeftInsideAStatementsWaitIsCheckedAndWrittenOnceTheWaitIsOver) {
    ui::ScriptedResponder responder;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new ui::ctlGrid;
    auto* next = new QLineEdit;
    layout->addWidget(grid);
    layout->addWidget(next);
    grid->setCols(3);
    grid->setRows(3);
    window.resize(600, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setRow(1);
    grid->setCol(1);
    grid->ShowEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->entry()->hasFocus(); }, 2000));
    QTest::keyClicks(grid->entry(), "1500");
    // The cell's check reads the database, as a charge's code is looked up.
    QStringList checked;
    QObject::connect(grid, &ui::ctlGrid::ValidateEntry, [&](bool& cancel) {
        cancel = !ui::guarded([&] {
            checked << db.scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber").toString();
        });
    });

    // Queued before the statement, run by its wait.
    QTimer::singleShot(0, next, [next] { next->setFocus(); });
    {
        const testkit::StoppedSession stopped(db.scalar("SELECT pg_backend_pid()").toLongLong(),
                                              600);
        EXPECT_FALSE(db.query("SELECT COUNT(*) FROM Billing..tbParsLastNumber").eof());
    }
    EXPECT_EQ(checked, QStringList());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !checked.isEmpty(); }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(checked, QStringList{"0"});
    EXPECT_EQ(grid->GetText(1, 1), "1500");
    EXPECT_TRUE(next->hasFocus());
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join("\n").toStdString();
}

// A dialog given up (a note that could not be read whole) or answered, a window closed by its
// own code, a widget let go: none goes inside the wait, whose statement may be the window's own,
// and each goes once it is over, a dialog with its answer, told once.
TEST_F(WaitFocus, WhatTheProgramClosesItselfInsideAStatementsWaitClosesOnceItIsOver) {
    QDialog givenUp;
    QDialog answered;
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> letGo = new QWidget;
    QList<int> finished;
    for (QDialog* dialog : {&givenUp, &answered})
        QObject::connect(dialog, &QDialog::finished, [&](int result) { finished << result; });
    bool waiting = false;
    QStringList closedInside;
    new OnEvent(window, QEvent::Close, [&] {
        if (waiting)
            closedInside << "window";
    });
    for (QWidget* shown : {static_cast<QWidget*>(&givenUp), static_cast<QWidget*>(&answered),
                           window.data(), letGo.data()})
        shown->show();
    QTimer::singleShot(0, &givenUp, &QDialog::reject);
    QTimer::singleShot(0, &answered, &QDialog::accept);
    QTimer::singleShot(0, window, &QWidget::close);
    QTimer::singleShot(0, letGo, &QObject::deleteLater);
    {
        const testkit::StoppedSession stopped(db.scalar("SELECT pg_backend_pid()").toLongLong(),
                                              600);
        waiting = true;
        EXPECT_FALSE(db.query("SELECT COUNT(*) FROM Billing..tbParsLastNumber").eof());
        waiting = false;
    }
    EXPECT_EQ(closedInside, QStringList());
    ASSERT_TRUE(window && letGo) << "deleted inside the wait";
    EXPECT_TRUE(givenUp.isVisible() && answered.isVisible() && window->isVisible());

    EXPECT_TRUE(QTest::qWaitFor([&] { return !window && !letGo; }, 2000));
    QTest::qWait(100);
    EXPECT_FALSE(givenUp.isVisible());
    EXPECT_FALSE(answered.isVisible());
    EXPECT_EQ(givenUp.result(), QDialog::Rejected);
    EXPECT_EQ(answered.result(), QDialog::Accepted);
    EXPECT_EQ(finished, (QList<int>{QDialog::Rejected, QDialog::Accepted}));
}

// A close held inside an action's wait waits in turn for the box the action shows once the
// statement is answered (parented to the window, as the program's boxes are): the window closes
// once the action has returned to its event loop, never inside the box, under the action.
TEST_F(WaitFocus, ACloseHeldInsideAnActionsWaitIsCarriedOutAfterTheBoxTheActionShows) {
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    bool underTheBox = false;
    // The action, run by the event loop as a click's is.
    QTimer::singleShot(0, window, [&, action = window.data()] {
        QTimer::singleShot(0, action, &QWidget::close);
        {
            const testkit::StoppedSession stopped(db.scalar("SELECT pg_backend_pid()").toLongLong(),
                                                  600);
            EXPECT_FALSE(db.query("SELECT COUNT(*) FROM Billing..tbParsLastNumber").eof());
        }
        QMessageBox box(QMessageBox::Information, "Velmar", "Saved.", QMessageBox::Ok, action);
        QTimer::singleShot(300, &box, [&] {
            underTheBox = window && window->isVisible();
            box.accept();
        });
        box.exec();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, 5000)) << "the close was dropped";
    EXPECT_TRUE(underTheBox) << "closed inside the box";
}

// Whether the handler leaves its failure to the error boundary or tells it itself.
TEST_F(WaitFocus, AStatementRefusedInsideAnotherStatementsWaitIsToldOnceTheWaitIsOver) {
    ui::ScriptedResponder responder;
    const auto save = [&](int number) {
        db.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (?)", {number});
    };
    QTimer::singleShot(0, [&] { ui::guarded([&] { save(1); }); });
    QTimer::singleShot(0, [&] {
        try {
            save(2);
        } catch (const std::exception& e) {
            ui::message("Velmar", QString::fromLocal8Bit(e.what()), ui::Icon::Critical);
        }
    });
    {
        const testkit::StoppedSession stopped(db.scalar("SELECT pg_backend_pid()").toLongLong(),
                                              600);
        save(3);
    }
    EXPECT_EQ(responder.texts(), QStringList());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !responder.texts().isEmpty(); }, 2000));
    QTest::qWait(100);
    // Once for the same words.
    ASSERT_EQ(responder.texts().size(), 1) << responder.texts().join("\n").toStdString();
    EXPECT_TRUE(responder.texts()[0].contains("was still answering an earlier statement"))
        << responder.texts()[0].toStdString();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT MAX(ControlNum) FROM Billing..tbParsLastNumber").toInt(), 3);
}

} // namespace
