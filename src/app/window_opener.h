#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace app {

enum class Showing { Modal, Modeless };

// Property name and value pairs set on a window before it shows, in this order.
using WindowProperties = QList<QPair<QByteArray, QVariant>>;

// Runs once a dialog shown by openWindow has closed: after a modal one returns, when a modeless
// one finishes. Not run for a window that is no dialog.
using WindowClosed = std::function<void()>;

// Opens the window registered under `name`: sets its properties, then shows it. A modal
// dialog returns once it is closed; any other window shows modeless, inside the main window
// when there is one. A window that is not registered says so in a message; returns false then.
bool openWindow(const QString& name, QWidget* parent, const WindowProperties& properties = {},
                Showing showing = Showing::Modal, const WindowClosed& closed = {});

// Shows an already made window as openWindow would.
void showWindow(QWidget* window, Showing showing, const WindowClosed& closed = {});

} // namespace app
