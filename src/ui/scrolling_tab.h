#pragma once

class QString;
class QTabWidget;
class QWidget;

namespace ui {

// Adds `page` to `tabs` inside a frameless scroll area: where the window is smaller than the
// page, the page scrolls instead of being cut off.
void addScrollingTab(QTabWidget& tabs, QWidget* page, const QString& label);

} // namespace ui
