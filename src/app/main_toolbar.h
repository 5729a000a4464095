#pragma once

#include <QHash>
#include <QString>

class QAction;
class QToolBar;

namespace app {

// The toolbar's buttons by key, and the entries of the "Reports" button's drop-down by key.
struct ToolbarActions {
    QHash<QString, QAction*> buttons;
    QHash<QString, QAction*> reports;
};

// Fills Toolbar1 with its ten buttons, separators and the "Reports" drop-down.
ToolbarActions buildToolbar(QToolBar* toolbar);

// Appends the HMO breakdown button (key "ComputeHMO", no caption).
QAction* addComputeHMOButton(QToolBar* toolbar, ToolbarActions& actions);

} // namespace app
