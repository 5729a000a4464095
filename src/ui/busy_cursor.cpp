#include "ui/busy_cursor.h"

#include "db/connection.h"
#include "ui/activation_hold.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <memory>

namespace ui {

namespace {

bool onScreenThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

// While a statement waits for the server, the wait lets the windows paint, and what the clerk
// does there starts nothing: what is clicked or typed is dropped (nor played back blind once the
// wait ends), and focus changes, with what the program runs on them, take effect at the event
// loop's next turn, after the action that waited. A box that something the wait ran (a call
// queued before the statement) opens all the same is answered as any box: while it is up,
// nothing is held, so no window is ever left that only killing the program closes.
class InputHold : public QObject {
private:
    ActivationHold m_activation;
    QList<QPointer<QWidget>> m_boxes;

    bool boxUp() {
        m_boxes.removeIf([](const QPointer<QWidget>& box) { return !box || !box->isVisible(); });
        return !m_boxes.isEmpty();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* shown = static_cast<QWidget*>(watched);
            if (shown->isWindow() && shown->isModal())
                m_boxes.append(shown);
        }
        const bool holding = !boxUp();
        m_activation.setHolding(holding);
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
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }
};

// While a statement of the screen's thread waits for the server: the window repaints, input is
// dropped, and after a second the busy pointer shows.
void whileUnanswered(qint64 waitedMs) {
    static std::unique_ptr<InputHold> hold;
    static bool pointer = false;
    if (!onScreenThread())
        return;
    if (waitedMs < 0) {
        hold.reset();
        if (pointer)
            QGuiApplication::restoreOverrideCursor();
        pointer = false;
        return;
    }
    if (!hold) {
        hold = std::make_unique<InputHold>();
        QCoreApplication::instance()->installEventFilter(hold.get());
    }
    if (waitedMs >= 1000 && !pointer) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        pointer = true;
    }
    // Timers are left for after: a poll or a pulse would run its statements mid-wait.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers |
                                    QEventLoop::ExcludeSocketNotifiers);
}

} // namespace

BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

void showBusyPointerWhileLocked() {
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
}

} // namespace ui
