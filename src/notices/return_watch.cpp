/*
 * Watches which window of the program has focus and calls onReturn when focus comes back to the
 * watched window after it has been shown once and then left. Each focus change is mapped to its
 * top-level widget. Whether the absence counts depends only on the last window focus went to
 * before the return. Message boxes, input dialogs, widgets owned by the watched window and windows
 * with no top-level widget do not count.
 */
#include "notices/return_watch.h"

#include "ui/activation_hold.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

namespace notices {

namespace {

QWidget* widgetOf(QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

bool isOwnedBy(const QWidget* widget, const QWidget* owner) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

} // namespace

ReturnWatch::ReturnWatch(QWidget* window, std::function<void()> onReturn)
    : QObject(window), m_window(window), m_onReturn(std::move(onReturn)) {
    ui::connectFocusSignal(&QGuiApplication::focusWindowChanged, this,
                           [this](QWindow* focus) { focusMoved(focus); });
}

void ReturnWatch::focusMoved(QWindow* focus) {
    if (!focus)
        return;
    QWidget* widget = widgetOf(focus);
    if (widget == m_window) {
        // All three flags must hold. For example, going to another workspace and then to a message
        // box before coming back fires nothing, because the message box reset m_awayCounts to
        // false.
        const bool fire = m_seen && m_away && m_awayCounts;
        m_seen = true;
        m_away = false;
        if (fire && m_window->isVisible())
            m_onReturn();
        return;
    }
    if (!m_seen)
        return;
    m_away = true;
    // A null widget means a window with no top-level widget, so it does not count.
    m_awayCounts = widget && !qobject_cast<QMessageBox*>(widget) &&
                   !qobject_cast<QInputDialog*>(widget) && !isOwnedBy(widget, m_window);
}

} // namespace notices
