#pragma once

class QWidget;

namespace app {

// The main window's VIP label, shown while the open admission is a VIP's. The main window
// installs its label; without one nothing shows.
void setVipLabel(QWidget* label);
void showVipLabel(bool visible);

} // namespace app
