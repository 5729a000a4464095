#pragma once

#include <QString>

class QWidget;

namespace ui {

// The least width at which a window's title bar shows `title` whole, beside the window manager's
// icon and buttons. A small box or dialog takes it so that its title is not cut.
int titleWidth(const QWidget& window, const QString& title);

} // namespace ui
