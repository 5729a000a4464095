/*
 * Creates a pop-up menu owned by the window, or adds an entry to a menu, and passes each through
 * named with its Latin-1 name.
 */
#include "ui/named_menus.h"

#include "ui/named.h"

#include <QMenu>

namespace ui {

QMenu* namedMenu(QWidget* window, const char* name, const char* caption) {
    return named(new QMenu(QString::fromLatin1(caption), window), QString::fromLatin1(name));
}

QAction* namedEntry(QMenu* menu, const char* name, const char* caption) {
    return named(menu->addAction(QString::fromLatin1(caption)), QString::fromLatin1(name));
}

} // namespace ui
