#pragma once

#include "app/main_menu.h"

namespace app {

// Shows and hides the menus that differ between client hospitals; what no rule names keeps
// its design state, and an unknown client code gets every rule's default.
void applyClientMenus(const QString& clientCode, const MenuActions& menus);

// The printer menu entry that carries the check mark for the chosen printer.
QString printerMenuFor(const QString& printerName);

} // namespace app
