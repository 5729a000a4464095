#pragma once

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

// While it lives, focus changes wait: a window the clerk activates (or leaves) through the
// window manager is neither activated nor left in the program, and a box the focus moves from
// or to is not told; so what the program runs on such a change (a save on leaving a box, a
// reload on coming back) does not run. As it goes, the program is told which window has the
// X focus now, and each box what became of its focus, so that the changes take effect, and
// run their work, at the event loop's next turn. Installs itself on the application.
class ActivationHold : public QObject, public QAbstractNativeEventFilter {
public:
    ActivationHold();
    ~ActivationHold() override;
    ActivationHold(const ActivationHold&) = delete;
    ActivationHold& operator=(const ActivationHold&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Off while a box opened inside the wait is up, so that the box can take the focus.
    void setHolding(bool holding) { m_holding = holding; }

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
};

} // namespace ui
