#include "ui/activation_hold.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace ui {

namespace {

xcb_connection_t* x11() {
    const auto* application = qGuiApp;
    if (!application)
        return nullptr;
    const auto* native = application->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

xcb_window_t focusedWindow(xcb_connection_t* connection) {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_NONE);
    std::free(reply);
    return focus;
}

// Sent to one of the program's own windows: taken as the X server's own (Qt reads it without
// the sent flag).
void tellFocus(xcb_connection_t* connection, uint8_t kind, xcb_window_t window) {
    xcb_focus_in_event_t event{};
    event.response_type = kind;
    event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    event.mode = XCB_NOTIFY_MODE_NORMAL;
    event.event = window;
    char wire[32] = {};
    static_assert(sizeof(event) <= sizeof(wire));
    std::memcpy(wire, &event, sizeof(event));
    xcb_send_event(connection, false, window, XCB_EVENT_MASK_FOCUS_CHANGE, wire);
}

// The hold of the statement wait under way: one at a time, on the screen's thread.
ActivationHold* current = nullptr;

} // namespace

ActivationHold::ActivationHold() {
    current = this;
    QCoreApplication::instance()->installEventFilter(this);
    if (!x11())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_onX = true;
}

ActivationHold::~ActivationHold() {
    if (current == this)
        current = nullptr;
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_onX) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        tellXFocus();
    }
    // A box told what it no longer is: the focus may have moved on meanwhile.
    for (const FocusMove& move : std::as_const(m_moves))
        if (move.widget && move.widget->hasFocus() == (move.type == QEvent::FocusIn))
            QCoreApplication::postEvent(move.widget, new QFocusEvent(move.type, move.reason));
    for (const auto& [context, call] : std::as_const(m_calls))
        if (context)
            QMetaObject::invokeMethod(context, call, Qt::QueuedConnection);
}

void ActivationHold::runOnFocusChange(QObject* context, std::function<void()> call) {
    if (current && current->m_holding)
        current->m_calls.append({context, std::move(call)});
    else
        call();
}

QWidget* ActivationHold::windowWithXFocus() {
    xcb_connection_t* connection = x11();
    if (!connection)
        return nullptr;
    const xcb_window_t focus = focusedWindow(connection);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowHandle() && window->windowHandle()->handle() &&
            xcb_window_t(window->winId()) == focus)
            return window;
    return nullptr;
}

void ActivationHold::tellXFocus() {
    xcb_connection_t* connection = x11();
    if (!connection || !m_xFocusHeld)
        return;
    // Where the focus is now, asked rather than played back: changes the X server made at the
    // wait's very end may come before or after what was held.
    const xcb_window_t focus = focusedWindow(connection);
    const QWindow* had = QGuiApplication::focusWindow();
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && xcb_window_t(window->winId()) == focus) {
            tellFocus(connection, XCB_FOCUS_IN, focus);
            xcb_flush(connection);
            return;
        }
    }
    // Another program's window, or none.
    if (had && had->handle())
        tellFocus(connection, XCB_FOCUS_OUT, xcb_window_t(had->winId()));
    xcb_flush(connection);
}

bool ActivationHold::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!m_holding || eventType != "xcb_generic_event_t")
        return false;
    const uint8_t kind = static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f;
    if (kind != XCB_FOCUS_IN && kind != XCB_FOCUS_OUT)
        return false;
    m_xFocusHeld = true;
    return true;
}

bool ActivationHold::eventFilter(QObject* watched, QEvent* event) {
    if (!m_holding ||
        (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) ||
        !watched->isWidgetType())
        return false;
    m_moves.append({static_cast<QWidget*>(watched), event->type(),
                    static_cast<QFocusEvent*>(event)->reason()});
    return true;
}

} // namespace ui
