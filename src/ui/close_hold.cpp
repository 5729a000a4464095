#include "ui/close_hold.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace ui {

namespace {

// A popup (a list dropped down, a menu) closes as it always does: it starts no statement and
// holds the pointer while it is up.
bool closesWithAWait(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip)
        return false;
    return widget->isWindow() || widget->testAttribute(Qt::WA_DeleteOnClose);
}

// Sees no close event: a dialog closed as its own done() closes it.
class UnaskedClose : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Close; }
};

void closeAgain(QWidget* window, bool answered) {
    if (!answered) {
        window->close();
        return;
    }
    UnaskedClose unasked;
    window->installEventFilter(&unasked);
    window->close();
}

QWidget* widgetOf(const QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

} // namespace

// What one wait held. Its deletion is asked for where the wait ends, in the action that waited,
// and Qt delivers it once control is back in the event loop below that action (a box the action
// opens runs a loop above it): the held work is carried out then.
class HeldCloses : public QObject {
public:
    void holdClose(QWidget* window) {
        for (const Close& held : std::as_const(m_closes))
            if (held.window == window)
                return;
        Close held{window, std::make_shared<bool>(false)};
        // done() tells its answer even when its close is refused.
        if (auto* dialog = qobject_cast<QDialog*>(window))
            connect(dialog, &QDialog::finished, this,
                    [answered = held.answered] { *answered = true; });
        m_closes.append(std::move(held));
    }

    void holdDeletion(QWidget* widget) {
        if (!m_deletions.contains(widget))
            m_deletions.append(widget);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::DeferredDelete)
            carryOut();
        return QObject::event(event);
    }

private:
    struct Close {
        QPointer<QWidget> window;
        // A dialog answered (done()) after its close was held: the answer is given, the close
        // that goes with it is not asked again.
        std::shared_ptr<bool> answered;
    };

    void carryOut() {
        for (const Close& held : std::as_const(m_closes))
            if (held.window)
                closeAgain(held.window, *held.answered);
        for (const QPointer<QWidget>& widget : std::as_const(m_deletions))
            if (widget)
                widget->deleteLater();
    }

    QList<Close> m_closes;
    QList<QPointer<QWidget>> m_deletions;
};

bool CloseHold::holds(QObject* watched, QEvent* event, bool closes) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::DeferredDelete) {
        held().holdDeletion(widget);
        return true;
    }
    if (event->type() != QEvent::Close || !closes || !closesWithAWait(widget))
        return false;
    // Refused for now: the window stays as it is.
    event->ignore();
    held().holdClose(widget);
    return true;
}

HeldCloses& CloseHold::held() {
    if (!m_held)
        m_held = new HeldCloses;
    return *m_held;
}

CloseHold::~CloseHold() {
    // Gone out of scope with the wait, on the stack of the action that waited.
    if (m_held)
        m_held->deleteLater();
}

bool OneCloseAtATime::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Close || !watched->isWindowType())
        return false;
    QWidget* widget = widgetOf(static_cast<QWindow*>(watched));
    // Qt's own mark of a close under way, the one its quit honours too.
    if (!widget || !qt_qwidget_data(widget)->is_closing)
        return false;
    event->ignore();
    return true;
}

} // namespace ui
