/*
 * Tests notices::ReturnWatch, whose callback the tests expect when the watched window becomes
 * active again after another application window had the focus. The first test counts callbacks
 * across switches to another top-level window, to a message box and to a dialog owned by the
 * watched window. The second puts that return inside a statement wait and expects the callback
 * only once the wait is over, with the data committed before it visible. Both skip on platforms
 * where activateWindow does not move the focus.
 */
#include "notices/return_watch.h"

#include "statement_wait_test.h"
#include "stopped_session.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"
#include "ui/statement_wait.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// activateWindow only requests activation; processEvents delivers the resulting events before the
// caller reads any counter.
void activate(QWidget& window) {
    window.activateWindow();
    QApplication::processEvents();
}

TEST(ReturnWatch, CountsReturnsFromOtherWindowsButNotFromMessagesOrOwnDialogs) {
    QWidget watched;
    int returns = 0;
    // The watch exists before either window is shown, so the first activation of watched can be
    // checked as not counting.
    new notices::ReturnWatch(&watched, [&] { ++returns; });
    QWidget other;
    other.show();
    activate(other);
    watched.show();
    activate(watched);
    // Where the window system ignores programmatic activation, no step below could be told apart,
    // so the test skips.
    if (QGuiApplication::focusWindow() != watched.windowHandle())
        GTEST_SKIP() << "this platform does not move the focus between windows";
    EXPECT_EQ(returns, 0) << "the first showing is not a return";

    activate(other);
    activate(watched);
    EXPECT_EQ(returns, 1);

    // A message box has no parent, yet returning from it must not count.
    QMessageBox box;
    box.show();
    activate(box);
    box.hide();
    activate(watched);
    EXPECT_EQ(returns, 1) << "closing a message box is no return";

    // A dialog parented to the watched window is its own, so returning from it does not count
    // either.
    QDialog own(&watched);
    own.show();
    activate(own);
    own.hide();
    activate(watched);
    EXPECT_EQ(returns, 1) << "the window reloads after its own dialogs itself";

    activate(other);
    activate(watched);
    EXPECT_EQ(returns, 2);
}

// The clerk comes back to the board while a statement waits for the server (a call queued
// before it activates the board): the board's reload waits with the focus change, and runs,
// read whole, once the wait is over.
using ReturnInsideAWait = testkit::StatementWaitTest;

TEST_F(ReturnInsideAWait, TheBoardReloadsOnceTheWaitIsOver) {
    ui::ScriptedResponder responder;
    QWidget board;
    QStringList reloads;
    // Each reload records the row count; any prompt it raised would appear in responder.texts(),
    // which must be empty at the end.
    new notices::ReturnWatch(&board, [&] {
        ui::guarded([&] {
            reloads << db.scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber").toString();
        });
    });
    QWidget other;
    other.show();
    activate(other);
    board.show();
    activate(board);
    if (QGuiApplication::focusWindow() != board.windowHandle())
        GTEST_SKIP() << "this platform does not move the focus between windows";
    activate(other);
    // The row is added while the other window has the focus, so a reload that sees it records "1".
    db.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (1)");

    // Queued before the statement, run by its wait.
    QTimer::singleShot(0, &board, [&board] { board.activateWindow(); });
    {
        // While this object lives, the count query below has to wait on the server; the activation
        // queued above is delivered during that wait.
        const testkit::StoppedSession stopped(db.scalar("SELECT pg_backend_pid()").toLongLong(),
                                              600);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber").toInt(), 1);
    }
    // No reload may run inside the wait.
    EXPECT_EQ(reloads, QStringList());
    // The deferred reload must arrive within two seconds after the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reloads.isEmpty(); }, 2000));
    // The extra 100 ms give a second, duplicate reload time to appear; exactly one is expected.
    QTest::qWait(100);
    EXPECT_EQ(reloads, QStringList{"1"});
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join("\n").toStdString();
}

} // namespace
