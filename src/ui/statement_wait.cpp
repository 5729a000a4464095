#include "ui/statement_wait.h"

#include "db/connection.h"
#include "ui/activation_hold.h"
#include "ui/close_hold.h"
#include "ui/error_boundary.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace ui {

namespace {

bool onScreenThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

bool isBox(const QObject* object) {
    if (!object->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(object);
    return widget->isWindow() && widget->isModal();
}

// While a statement waits for the server, the wait lets the windows paint, and what the clerk
// does there starts nothing: what is clicked or typed is dropped (nor played back blind once the
// wait ends); focus changes, with what the program runs on them (ActivationHold), take effect at
// the event loop's next turn, and closes, the clerk's through the window manager or the
// program's own (CloseHold), once the action that waited has returned to its event loop. What
// else the program asked itself before the statement (a queued call) runs.
// A box that something the wait ran opens all the same is answered as any box: while it is up,
// nothing is held but deletions, so no window is ever left that only killing the program closes.
class InputHold : public QObject {
private:
    ActivationHold m_activation;
    // Handed on before the focus changes: a window closed meanwhile reloads nothing first, when
    // the action that waited shows no box.
    CloseHold m_closes;
    QList<QPointer<QWidget>> m_boxes;

    bool boxUp() {
        m_boxes.removeIf([](const QPointer<QWidget>& box) { return !box || !box->isVisible(); });
        return !m_boxes.isEmpty();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && isBox(watched))
            m_boxes.append(static_cast<QWidget*>(watched));
        const bool holding = !boxUp();
        m_activation.setHolding(holding);
        if (m_closes.holds(watched, event, holding))
            return true;
        if (!holding)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }
};

// After a wait the focus is where the clerk put it. A box the action opens as the wait ends (what
// became of it) belongs to the action's window, which would take the focus back as the box
// closes: it goes back to the clerk's window instead, as it would without the box.
class FocusAfterTheWait : public QObject {
public:
    void waitEnded(QWidget* clerks) {
        // A wait of what runs while the box is up (a window's reload) leaves its return alone.
        if (m_box && m_box->isVisible())
            return;
        m_clerks = clerks;
        m_box = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && m_clerks && !m_box && isBox(watched) &&
            watched != m_clerks) {
            m_box = static_cast<QWidget*>(watched);
        } else if (event->type() == QEvent::Hide && m_box && watched == m_box) {
            QTimer::singleShot(0, m_clerks, [clerks = m_clerks] {
                if (clerks && clerks->isVisible() && !QApplication::activeModalWidget())
                    clerks->activateWindow();
            });
            m_clerks = nullptr;
            m_box = nullptr;
        }
        return false;
    }

public:
    // The action ended without a box.
    void loopIdle() {
        if (!m_box)
            m_clerks = nullptr;
    }

private:
    QPointer<QWidget> m_clerks;
    QPointer<QWidget> m_box;
};

struct ScreenWait {
    std::unique_ptr<InputHold> hold;
    // The window of the action that waits.
    QPointer<QWidget> started;
    bool pointer = false;
    QList<std::function<void()>> after;
    FocusAfterTheWait* focus = nullptr;
};

ScreenWait& screenWait() {
    static ScreenWait wait;
    return wait;
}

// While a statement of the screen's thread waits for the server: the window repaints, input is
// held, and after a second the busy pointer shows.
void whileUnanswered(qint64 waitedMs) {
    ScreenWait& wait = screenWait();
    if (!onScreenThread())
        return;
    if (waitedMs < 0) {
        if (wait.hold && wait.focus) {
            QWidget* clerks = ActivationHold::windowWithXFocus();
            wait.focus->waitEnded(clerks != wait.started ? clerks : nullptr);
        }
        wait.hold.reset();
        if (wait.pointer)
            QGuiApplication::restoreOverrideCursor();
        wait.pointer = false;
        for (std::function<void()>& work : wait.after)
            QTimer::singleShot(0, qApp, std::move(work));
        wait.after.clear();
        return;
    }
    if (!wait.hold) {
        wait.started = QApplication::activeWindow();
        wait.hold = std::make_unique<InputHold>();
        QCoreApplication::instance()->installEventFilter(wait.hold.get());
    }
    if (waitedMs >= 1000 && !wait.pointer) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        wait.pointer = true;
    }
    // Timers are left for after: a poll or a pulse would run its statements mid-wait.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers |
                                    QEventLoop::ExcludeSocketNotifiers);
}

} // namespace

void afterTheWait(std::function<void()> work) {
    ScreenWait& wait = screenWait();
    if (wait.hold)
        wait.after.append(std::move(work));
    else
        QTimer::singleShot(0, qApp, std::move(work));
}

void holdTheScreenWhileStatementsWait() {
    ScreenWait& wait = screenWait();
    if (!wait.focus) {
        wait.focus = new FocusAfterTheWait;
        wait.focus->setParent(qApp);
        qApp->installEventFilter(wait.focus);
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, wait.focus,
                         [focus = wait.focus] { focus->loopIdle(); });
        // While a close waits, or asks, the clerk may close its window again.
        auto* closes = new OneCloseAtATime;
        closes->setParent(qApp);
        qApp->installEventFilter(closes);
    }
    db::setLockWaitObserver([](bool waiting) {
        // A poll's own thread waits unseen.
        if (!onScreenThread())
            return;
        if (waiting)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    db::setAnswerWaitObserver(whileUnanswered);
    // What the wait let run failed while the statement it held up was done: told as the error
    // boundary tells any failure, once the wait is over.
    db::setWaitFailureObserver([](std::exception_ptr failure) {
        afterTheWait([failure] { guarded([failure] { std::rethrow_exception(failure); }); });
    });
}

} // namespace ui
