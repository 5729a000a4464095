#pragma once

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace ui {

// While it lives, focus changes wait: a window the clerk activates (or leaves) through the
// window manager is neither activated nor left in the program, and a box the focus moves from
// or to is not told; so what the program runs on such a change (a save on leaving a box, a
// reload on coming back) does not run. As it goes, the program is told which window has the
// X focus now, and each box what became of its focus, so that the changes take effect, and
// run their work, at the event loop's next turn. What the program runs on the application's
// focus signals waits with them (connectFocusSignal). Installs itself on the application.
class ActivationHold : public QObject, public QAbstractNativeEventFilter {
public:
    ActivationHold();
    ~ActivationHold() override;
    ActivationHold(const ActivationHold&) = delete;
    ActivationHold& operator=(const ActivationHold&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Off while a box opened inside the wait is up, so that the box can take the focus.
    void setHolding(bool holding) { m_holding = holding; }

    // Runs `call` now, or, while a hold holds focus changes, after the focus events it held,
    // at the event loop's next turn (dropped if `context` is gone by then).
    static void runOnFocusChange(QObject* context, std::function<void()> call);

    // The program's window the X server gives the keys to (the one the clerk clicked last);
    // null when it is another program's, or without X.
    static QWidget* windowWithXFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FocusMove {
        QPointer<QWidget> widget;
        QEvent::Type type;
        Qt::FocusReason reason;
    };
    void tellXFocus();

    bool m_holding = true;
    bool m_onX = false;
    bool m_xFocusHeld = false;
    QList<FocusMove> m_moves;
    QList<QPair<QPointer<QObject>, std::function<void()>>> m_calls;
};

// Connects an application focus signal (focusChanged, focusWindowChanged) to `handler`, under
// the rule of focus events: inside a statement's wait the handler runs once the wait is over.
// Widgets and windows gone by then are passed as null.
template <typename Signal, typename Handler>
QMetaObject::Connection connectFocusSignal(Signal signal, QObject* context, Handler handler) {
    return QObject::connect(qApp, signal, context, [context, handler](auto*... changed) {
        ActivationHold::runOnFocusChange(
            context, [handler, ... held = QPointer(changed)] { handler(held.data()...); });
    });
}

} // namespace ui
