// The clerk clicks between two of the program's windows while a statement waits for the server,
// under a real X server with a window manager, on the test server: the program goes on once the
// server answers, what it told agrees with what is stored, every window takes keys and clicks
// again, and a window closed meanwhile, by the clerk or the program, closes once the wait is over.
#include "another_workstation.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_opener.h"
#include "box_reader.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "event_loop_watch.h"
#include "keyboard.h"
#include "lookup/frmMasterFileRegistration.h"
#include "notices/frmDischargeNoticeStatus.h"
#include "open_visit.h"
#include "stopped_session.h"
#include "ui/prompts.h"
#include "ui/statement_wait.h"
#include "window_closes.h"
#include "x_input.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <xcb/xcb.h>

namespace {

using namespace std::chrono_literals;

xcb_atom_t atomNamed(xcb_connection_t* x, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The X server's time now, as a clerk's click carries it: the window manager refuses a request
// timed before the user's last action in the active window.
xcb_timestamp_t serverTime(xcb_connection_t* x, xcb_window_t root) {
    const uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &propertyChanges);
    const xcb_atom_t mark = atomNamed(x, "VELMAR_TEST_TIME");
    xcb_change_property(x, XCB_PROP_MODE_APPEND, root, mark, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(x);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        const bool marked = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                            reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == mark;
        if (marked)
            time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        std::free(event);
        if (marked)
            break;
    }
    return time;
}

// Sends the window manager a request about each window in turn, on a connection to the X server
// of its own: the message's two words, with `userFirst` naming which holds "asked for by the
// user" (2) and which the time.
void askTheWindowManager(const char* request, const QList<WId>& windows, bool userFirst,
                         std::chrono::milliseconds pause = 0ms) {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_atom_t atom = atomNamed(x, request);
    for (const WId window : windows) {
        std::this_thread::sleep_for(pause);
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(window);
        event.type = atom;
        event.data.data32[userFirst ? 0 : 1] = 2; // asked for by the user
        event.data.data32[userFirst ? 1 : 0] = serverTime(x, root);
        xcb_send_event(x, false, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(x);
    }
    xcb_disconnect(x);
}

// Activates each window in turn, as the clerk's click on it does.
void switchWindows(const QList<WId>& windows) {
    askTheWindowManager("_NET_ACTIVE_WINDOW", windows, true, 250ms);
}

// The same from another thread, while the program waits: asked again until the X server gives
// `window` the keys.
void comeToWhileWaiting(WId window) {
    for (int attempt = 0; attempt < 10 && testkit::windowWithTheKeys() != window; ++attempt) {
        switchWindows({window});
        std::this_thread::sleep_for(100ms);
    }
}

// The clerk comes to `window` and clicks again while the window manager has not made it the
// active one (it may refuse a request that follows another closely).
bool comeTo(QWidget& window) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        switchWindows({window.winId()});
        if (QTest::qWaitForWindowActive(&window, 1000))
            return true;
    }
    return false;
}

// Asks the window manager to close `window`, as the clerk's click on its close button does.
void closeThroughTheWindowManager(WId window) {
    askTheWindowManager("_NET_CLOSE_WINDOW", {window}, false);
}

// Asks the window manager to close `window`, again while no close has reached the program (it at
// times loses a request that meets a focus change of its own): the program is sent the clerk's
// one close.
void closeUntilItCame(const testkit::WindowCloses& closes, WId window) {
    for (int attempt = 0; attempt < 5 && !closes.came(); ++attempt) {
        closeThroughTheWindowManager(window);
        std::this_thread::sleep_for(200ms);
    }
}

class WindowSwitching : public testkit::OpenVisitTest {
protected:
    void SetUp() override {
        testkit::requireRealDisplay();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!testkit::onServer())
            GTEST_SKIP() << "a statement waits for the server's answer on the server only";
        OpenVisitTest::SetUp();
        ui::holdTheScreenWhileStatementsWait();
    }

    void TearDown() override {
        db::setAnswerWaitObserver({});
        db::setLockWaitObserver({});
        OpenVisitTest::TearDown();
    }

    // Another workstation locks the visit's row until `ms` have passed; see holdFor.
    std::thread lockVisitFor(int ms) {
        return holdFor("UPDATE patient_data.tboutpatient SET CreditLine = CreditLine "
                       "WHERE IDNum = 'OP1'",
                       ms);
    }

    // Another workstation holds what `statement` takes until `ms` have passed.
    std::thread holdFor(const char* statement, int ms, testkit::Held* held = nullptr) {
        return testkit::holdFor(folder.path(), statement, ms, held);
    }

    // The clerk types `typed` in the visit's credit limit and presses Enter; its save waits
    // (the session's server process stopped, or the row locked by another workstation) while
    // the clerk clicks the board, the visit and the board again; then the server answers.
    void saveWhileSwitching(const char* typed, bool stopSession) {
        notices::frmDischargeNoticeStatus board;
        ASSERT_NO_FATAL_FAILURE(typeTheLimitBesideTheBoard(board, QString::fromLatin1(typed)));
        QLineEdit* limit = child<QLineEdit>("txtCreditLimit");
        responder.clear();
        // Without the rule, a box would open inside the wait: Cancel ends it rather than a
        // Retry for ever.
        for (int i = 0; i < 5; ++i)
            responder.answer(ui::Answer::Cancel);

        std::optional<testkit::StoppedSession> stopped;
        std::thread holder;
        if (stopSession)
            stopped.emplace(app::session().scalar("SELECT pg_backend_pid()").toLongLong(), 1500);
        else
            holder = lockVisitFor(1500);
        std::thread clerk(switchWindows, QList<WId>{board.winId(), window->winId(), board.winId()});
        QTest::keyClick(limit, Qt::Key_Return);
        clerk.join();
        if (holder.joinable())
            holder.join();
        stopped.reset();

        // The window the clerk came to last (the window manager may refuse a quick request)
        // is the active one once the save has ended, and what coming to it runs (the board's
        // reload, the box's save on leaving) ran then.
        const WId last = testkit::windowWithTheKeys();
        EXPECT_TRUE(last == board.winId() || last == window->winId());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return QApplication::activeWindow() &&
                       QApplication::activeWindow()->winId() == last;
            },
            5000));
        QTest::qWait(300);
        EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join("\n").toStdString();
        EXPECT_EQ(storedLimit(), QString::fromLatin1(typed).toDouble());

        expectBothWindowsTakeKeysAndClicks(board, limit);
        limit->setText(QString::fromLatin1(typed));
        board.close();
    }

    // The visit opened and the board shown beside it, the visit active with `typed` in its
    // credit limit, which has the focus.
    void typeTheLimitBesideTheBoard(notices::frmDischargeNoticeStatus& board,
                                    const QString& typed) {
        open();
        ASSERT_TRUE(testkit::showActive(*window));
        ASSERT_TRUE(testkit::showActive(board));
        ASSERT_TRUE(testkit::showActive(*window));
        QLineEdit* limit = child<QLineEdit>("txtCreditLimit");
        limit->setFocus();
        limit->setText(typed);
    }

    // Keys typed through the X server reach the board's search, the window having the keys.
    static void expectTheBoardTakesKeys(notices::frmDischargeNoticeStatus& board) {
        board.txtSearch->setFocus();
        testkit::typeThroughX(QStringLiteral("ZZ"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return board.txtSearch->text() == "ZZ"; }, 3000))
            << board.txtSearch->text().toStdString();
    }

    // The clerk comes to each window through the window manager, and his keys and clicks reach
    // it through the X server.
    void expectBothWindowsTakeKeysAndClicks(notices::frmDischargeNoticeStatus& board,
                                            QLineEdit* limit) {
        ASSERT_TRUE(comeTo(board));
        expectTheBoardTakesKeys(board);
        ASSERT_TRUE(comeTo(*window));
        testkit::clickThroughX(*limit);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == limit; }, 3000));
        QTest::qWait(200);
        testkit::pressThroughX(QStringLiteral("ctrl+a"));
        testkit::typeThroughX(QStringLiteral("1"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return limit->text() == "1"; }, 3000))
            << limit->text().toStdString();
    }

    // What became of the clerk's click on the board's close box.
    struct BoardClosed {
        bool closed = false;
        bool reloadWaited = false;
        // The click's close reached the board while the other workstation held the table.
        bool clickInTheWait = false;
        // The board closed while the other workstation held the table.
        bool closedInTheWait = false;
        // What the board told meanwhile, in boxes read and then answered.
        QStringList told;
        QStringList unanswered;
        // The board was there as each box was answered.
        bool underEachBox = true;
    };

    // The clerk clicks the close box, once, of the board open beside the visit (with "8800" typed
    // in its credit limit): coming back to the board reloads it, which waits for another
    // workstation's hold of its table, kept for `heldMs`.
    BoardClosed clickTheBoardsCloseBoxWhileItsTableIsHeld(int heldMs) {
        QPointer<notices::frmDischargeNoticeStatus> board = new notices::frmDischargeNoticeStatus;
        app::showWindow(board, app::Showing::Modeless);
        typeTheLimitBesideTheBoard(*board, QStringLiteral("8800"));
        BoardClosed outcome;
        if (HasFatalFailure())
            return outcome;
        testkit::BoxReader boxes;
        boxes.onAnswer = [&](const QString&) {
            outcome.underEachBox = outcome.underEachBox && board && board->isVisible();
        };
        testkit::Held held;
        QObject::connect(board, &QDialog::finished,
                         [&] { outcome.closedInTheWait = !held.lettingGo; });
        const testkit::WindowCloses requests(*board, [&] { return !held.lettingGo; });

        std::thread holder = holdFor("LOCK TABLE station.tbnursedischargenotice", heldMs, &held);
        testkit::clickCloseBoxThroughX(*board);
        outcome.closed = testkit::loopUntil([&] { return !board; }, heldMs + 5000);
        holder.join();
        outcome.reloadWaited = held.waitedOn;
        outcome.clickInTheWait = requests.came();
        outcome.told = boxes.texts();
        outcome.unanswered = boxes.unanswered();
        // A board the click left open goes here: its close would write to this gone stack.
        delete board.data();
        return outcome;
    }

    double storedLimit() {
        return db.scalar("SELECT CreditLine FROM Patient_Data..tbOutPatient WHERE IDNum = 'OP1'")
            .toDouble();
    }
};

TEST_F(WindowSwitching, ACreditLimitSavedWhileTheServerIsStoppedIsStoredAndToldTruly) {
    saveWhileSwitching("9000", true);
}

TEST_F(WindowSwitching, ACreditLimitSavedWhileAnotherHoldsTheRowIsStoredAndToldTruly) {
    saveWhileSwitching("7500", false);
}

// A save whose wait ends in a box (another workstation held the row past the wait for a lock):
// the clerk, who went to the board meanwhile, answers the box through the X server, and as it
// closes the keys go to the board, as they would have without the box.
TEST_F(WindowSwitching, ABoxTheWaitEndsInGivesTheKeysBackToTheWindowTheClerkWentTo) {
    notices::frmDischargeNoticeStatus board;
    ASSERT_NO_FATAL_FAILURE(typeTheLimitBesideTheBoard(board, QStringLiteral("8200")));
    QLineEdit* limit = child<QLineEdit>("txtCreditLimit");
    const ui::ResponderScope realBoxes(ui::dialogResponder());

    const int heldMs = app::session().busyTimeout() + 1500;
    QElapsedTimer since;
    since.start();
    std::thread holder = lockVisitFor(heldMs);
    std::thread clerk(comeToWhileWaiting, board.winId());
    // Retry, once the other workstation has let go, pressed on the box the X server gives the
    // keys to.
    QString told;
    QTimer answer;
    answer.setInterval(100);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || since.elapsed() < heldMs + 300 || testkit::windowWithTheKeys() != box->winId())
            return;
        answer.stop();
        told = box->text();
        testkit::pressThroughX(QStringLiteral("Return"));
    });
    answer.start();
    QTest::keyClick(limit, Qt::Key_Return);
    clerk.join();
    holder.join();

    EXPECT_FALSE(told.isEmpty()) << "no box to answer";
    EXPECT_EQ(storedLimit(), 8200.0) << told.toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return QApplication::activeWindow() == &board &&
                   testkit::windowWithTheKeys() == board.winId();
        },
        5000))
        << "active: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                         : "none")
        << ", X focus " << testkit::windowWithTheKeys() << ", board " << board.winId() << ", visit "
        << window->winId() << ", told: " << told.toStdString();
    expectTheBoardTakesKeys(board);
    board.close();
}

// The clerk clicks the close box, once, of the board open beside the visit, while the board's
// reload on coming back to it waits for another workstation's hold of its table: the click
// reaches the board inside the wait, and the board closes once the reload has its answer, never
// inside it (where the reload went on in a freed window); what was typed in the visit stays.
TEST_F(WindowSwitching, OneClickOnTheCloseBoxOfABoardWhoseReloadWaitsClosesItAfterTheWait) {
    const BoardClosed board = clickTheBoardsCloseBoxWhileItsTableIsHeld(1000);
    EXPECT_TRUE(board.closed) << "the click was dropped";
    EXPECT_TRUE(board.reloadWaited) << "the board's reload did not wait";
    EXPECT_TRUE(board.clickInTheWait) << "the close came after the wait";
    EXPECT_FALSE(board.closedInTheWait) << "closed inside the wait";
    EXPECT_EQ(board.told.join(" | ").toStdString(), "");
    EXPECT_EQ(child<QLineEdit>("txtCreditLimit")->text(), "8800");
    EXPECT_TRUE(window->isVisible());
}

// The same while the reload fails, the table held past the wait for a lock: the box telling it
// is read and answered over the board, which closes after it, never inside it (where the reload
// went on in a freed window).
TEST_F(WindowSwitching, OneClickOnTheCloseBoxOfABoardWhoseReloadFailsClosesItAfterItsBox) {
    const BoardClosed board =
        clickTheBoardsCloseBoxWhileItsTableIsHeld(app::session().busyTimeout() + 1500);
    EXPECT_TRUE(board.closed) << "the click was dropped";
    EXPECT_TRUE(board.clickInTheWait) << "the close came after the wait";
    ASSERT_EQ(board.told.size(), 1) << board.told.join("\n").toStdString();
    EXPECT_TRUE(board.unanswered.isEmpty()) << "gone unread";
    EXPECT_TRUE(board.underEachBox) << "closed inside the box";
    EXPECT_EQ(child<QLineEdit>("txtCreditLimit")->text(), "8800");
    EXPECT_TRUE(window->isVisible());
}

// The clerk saves the Patient Master File while another workstation holds the patient's row,
// and clicks the window's close box, once, while the save waits: "Record was updated." is read
// and answered over the window, which closes after it; the program goes on.
TEST_F(WindowSwitching, OneClickOnTheCloseBoxOfAWindowWhoseSaveWaitsClosesItAfterItsBox) {
    open();
    app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
    app::gCodeSearch->setConnection(app::gCurrentUser->SQLConnection());
    QPointer<lookup::frmMasterFileRegistration> file = new lookup::frmMasterFileRegistration;
    file->setProperty("HospNum", "H0001");
    file->setProperty("AdmissionNumber", "OP1");
    app::showWindow(file, app::Showing::Modeless);
    ASSERT_TRUE(testkit::showActive(*file));
    file->txtOccupation->setText(QStringLiteral("NURSE"));
    testkit::BoxReader boxes;
    bool fileUnderTheBox = false;
    boxes.onAnswer = [&](const QString&) { fileUnderTheBox = file && file->isVisible(); };
    testkit::Held held;
    const testkit::WindowCloses requests(*file, [&] { return held.waitedOn && !held.lettingGo; });

    std::thread holder = holdFor(
        "SELECT 1 FROM patient_data.tbmaster WHERE hospnum = 'H0001' FOR UPDATE", 1500, &held);
    std::thread clerk([&held, closeBox = testkit::closeBoxOf(*file)] {
        while (!held.waitedOn && !held.lettingGo)
            std::this_thread::sleep_for(20ms);
        testkit::clickThroughX(closeBox);
    });
    testkit::clickThroughX(*file->cmdSave);
    EXPECT_TRUE(testkit::loopUntil([&] { return !file; }, 10000)) << "the window stayed";
    clerk.join();
    holder.join();

    EXPECT_TRUE(held.waitedOn) << "the save did not wait";
    EXPECT_TRUE(requests.came()) << "the close came after the wait";
    EXPECT_EQ(boxes.texts().join(" | ").toStdString(), "Record was updated.");
    EXPECT_TRUE(boxes.unanswered().isEmpty()) << "gone unread";
    EXPECT_TRUE(fileUnderTheBox) << "closed inside the box";
    EXPECT_EQ(db.scalar("SELECT Occupation FROM Patient_Data..tbMaster WHERE HospNum = 'H0001'")
                  .toString(),
              "NURSE");
    EXPECT_TRUE(window->isVisible());
}

// Inside a wait no window closes: one the clerk closes through the window manager, once, and a
// dialog the program gives up (before the statement) close once the wait is over.
TEST_F(WindowSwitching, InsideAWaitTheClerksAndTheProgramsClosesCloseOnceItIsOver) {
    open();
    notices::frmDischargeNoticeStatus board;
    ASSERT_TRUE(testkit::showActive(board));
    QDialog givenUp;
    givenUp.show();
    QTimer::singleShot(0, &givenUp, &QDialog::reject);
    std::atomic<bool> waiting = false;
    const testkit::WindowCloses requests(board, [&] { return waiting.load(); });
    {
        const testkit::StoppedSession stopped(
            app::session().scalar("SELECT pg_backend_pid()").toLongLong(), 1500);
        std::thread clerk([&requests, id = board.winId()] { closeUntilItCame(requests, id); });
        waiting = true;
        EXPECT_EQ(app::session().scalar("SELECT COUNT(*) FROM Patient_Data..tbOutPatient").toInt(),
                  1);
        waiting = false;
        clerk.join();
    }
    EXPECT_TRUE(requests.came()) << "the close came after the wait";
    EXPECT_TRUE(board.isVisible() && givenUp.isVisible()) << "closed inside the wait";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !board.isVisible() && !givenUp.isVisible(); }, 3000))
        << "a close dropped";
    EXPECT_EQ(givenUp.result(), QDialog::Rejected);
}

} // namespace
