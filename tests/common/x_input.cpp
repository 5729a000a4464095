#include "x_input.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace testkit {

namespace {

void xdotool(const QStringList& arguments) {
    if (QProcess::execute(QStringLiteral("xdotool"), arguments) != 0)
        ADD_FAILURE() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString() << " failed";
}

// The window by which the window manager names itself on the root window.
xcb_window_t windowManagerWindow(xcb_connection_t* x) {
    static const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return XCB_NONE;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        x, xcb_get_property(x, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::free(atom);
    xcb_window_t window = XCB_NONE;
    if (property && xcb_get_property_value_length(property) >= 4)
        window = *static_cast<const xcb_window_t*>(xcb_get_property_value(property));
    std::free(property);
    return window;
}

// The process of the X client that made `window`, as the server's X-Resource extension tells it
// (its QueryClientIds request, which xcb here has no header for); 0 when it does not.
qint64 processOf(xcb_connection_t* x, xcb_window_t window) {
    static xcb_extension_t resource = {"X-Resource", 0};
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x, &resource);
    if (!extension || !extension->present || window == XCB_NONE)
        return 0;
    enum : uint32_t { QueryClientIds = 4, LocalClientPid = 2 };
    // The header (opcodes and length, filled in by xcb), one client spec: its XID and the mask.
    uint32_t request[4] = {0, 1, window, LocalClientPid};
    iovec parts[3];
    parts[2].iov_base = request;
    parts[2].iov_len = sizeof request;
    xcb_protocol_request_t kind = {1, &resource, QueryClientIds, 0};
    const unsigned int sequence = xcb_send_request(x, XCB_REQUEST_CHECKED, parts + 2, &kind);
    auto* reply = static_cast<const uint8_t*>(xcb_wait_for_reply(x, sequence, nullptr));
    if (!reply)
        return 0;
    // num-ids at byte 8; the first id after the 32 bytes of the reply's head: the spec's client
    // and mask, the value's length in bytes, and the value.
    uint32_t ids = 0, mask = 0, length = 0, process = 0;
    std::memcpy(&ids, reply + 8, 4);
    if (ids > 0) {
        std::memcpy(&mask, reply + 36, 4);
        std::memcpy(&length, reply + 40, 4);
        if (mask == LocalClientPid && length >= 4)
            std::memcpy(&process, reply + 44, 4);
    }
    std::free(const_cast<uint8_t*>(reply));
    return process;
}

// Whether the process is stopped, as its state in /proc says.
bool stopped(qint64 process) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype state = line.lastIndexOf(") ") + 2;
    return state > 1 && state < line.size() && line.at(state) == 'T';
}

} // namespace

void pressThroughX(const QString& keys) {
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
            keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void typeThroughX(const QString& text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

void clickThroughX(const QWidget& widget) {
    clickThroughX(widget.mapToGlobal(widget.rect().center()));
}

void clickThroughX(const QPoint& at, int clicks) {
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(clicks),
             QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

QPoint closeBoxOf(const QWidget& window) {
    // The title bar is the frame above the window; its last button, about as wide as the bar is
    // high, is the close box.
    const QRect frame = window.frameGeometry();
    const int title = window.geometry().top() - frame.top();
    return {frame.right() - title / 2, frame.top() + title / 2};
}

void clickCloseBoxThroughX(const QWidget& window) {
    clickThroughX(closeBoxOf(window));
}

WId windowWithTheKeys() {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    const WId focus = reply ? reply->focus : 0;
    std::free(reply);
    xcb_disconnect(x);
    return focus;
}

WindowManagerHeld::WindowManagerHeld() {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    const qint64 process = processOf(x, windowManagerWindow(x));
    xcb_disconnect(x);
    if (process <= 0 || ::kill(static_cast<pid_t>(process), SIGSTOP) != 0)
        return;
    m_process = process;
    // The signal is taken soon, not within the call; the program's events wait meanwhile.
    for (int waited = 0; waited < 2000 && !stopped(process); waited += 5)
        QThread::msleep(5);
}

WindowManagerHeld::~WindowManagerHeld() {
    if (m_process > 0)
        ::kill(static_cast<pid_t>(m_process), SIGCONT);
}

} // namespace testkit
