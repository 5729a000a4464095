#include "ui/close_hold.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEvent>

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

} // namespace

bool CloseHold::holds(QObject* watched, QEvent* event, bool closes) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::DeferredDelete) {
        if (!m_deletions.contains(widget))
            m_deletions.append(widget);
        return true;
    }
    if (event->type() != QEvent::Close || !closes || !closesWithAWait(widget))
        return false;
    // Refused for now: the window stays as it is.
    event->ignore();
    holdClose(widget);
    return true;
}

void CloseHold::holdClose(QWidget* window) {
    for (const auto& held : std::as_const(m_closes))
        if (held->window == window)
            return;
    auto held = std::make_shared<HeldClose>();
    held->window = window;
    // done() tells its answer even when its close is refused.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        held->answer = QObject::connect(dialog, &QDialog::finished, dialog,
                                        [answered = held.get()] { answered->answered = true; });
    m_closes.append(std::move(held));
}

CloseHold::~CloseHold() {
    for (const auto& held : std::as_const(m_closes)) {
        QObject::disconnect(held->answer);
        if (held->window)
            QMetaObject::invokeMethod(
                held->window,
                [window = held->window.data(), answered = held->answered] {
                    closeAgain(window, answered);
                },
                Qt::QueuedConnection);
    }
    for (const QPointer<QWidget>& widget : std::as_const(m_deletions))
        if (widget)
            QMetaObject::invokeMethod(widget, &QObject::deleteLater, Qt::QueuedConnection);
}

} // namespace ui
