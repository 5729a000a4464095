#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMenuBar;

namespace app {

// Every entry of the main window's menu bar by its name (menus, commands and separators; the
// two entries of the menu array mnuBillingDeposit are mnuBillingDeposit_0 and _1).
using MenuActions = QHash<QString, QAction*>;

// Fills the menu bar with the main window's menus, captions, shortcuts and design visibility.
MenuActions buildMainMenu(QMenuBar* bar);

// The commands: entries that are neither menus nor separators.
QStringList menuCommands(const MenuActions& menus);

} // namespace app
