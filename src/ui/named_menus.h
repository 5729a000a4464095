#pragma once

class QAction;
class QMenu;
class QWidget;

namespace ui {

// A pop-up menu of `window` with its caption, named as its handlers and tests know it.
QMenu* namedMenu(QWidget* window, const char* name, const char* caption);
// An entry added to `menu`, named likewise.
QAction* namedEntry(QMenu* menu, const char* name, const char* caption);

} // namespace ui
