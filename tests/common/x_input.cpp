#include "x_input.h"

#include <QProcess>
#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace testkit {

namespace {

void xdotool(const QStringList& arguments) {
    if (QProcess::execute(QStringLiteral("xdotool"), arguments) != 0)
        ADD_FAILURE() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString() << " failed";
}

void clickAt(const QPoint& at) {
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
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
    clickAt(widget.mapToGlobal(widget.rect().center()));
}

void clickCloseBoxThroughX(const QWidget& window) {
    // The title bar is the frame above the window; its last button, about as wide as the bar is
    // high, is the close box.
    const QRect frame = window.frameGeometry();
    const int title = window.geometry().top() - frame.top();
    clickAt({frame.right() - title / 2, frame.top() + title / 2});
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

} // namespace testkit
