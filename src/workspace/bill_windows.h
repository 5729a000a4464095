#pragma once

#include "app/bill_views.h"
#include "app/window_opener.h"

#include <QString>

class QWidget;

namespace workspace {

// app::openWindow for a window that may post money to the bill (a refund, a room upgrade,
// a package, a special procedure, a discount): once it closes, the workspace that holds
// `opener` shows the bill as the window left it.
bool openBillWindow(const QString& name, QWidget* opener, const app::WindowProperties& properties,
                    app::Showing showing);

} // namespace workspace
