#pragma once

class QWidget;

namespace app {

// The main window's VIP label, shown while the open admission is a VIP's. The main window
// installs its label; without one nothing shows.
void setVipLabel(QWidget* label);
void showVipLabel(bool visible);

// The label's back colour as 0xBBGGRR (the value kept even without a label); 0 until set.
int vipLabelColour();
void setVipLabelColour(int bgr);
// The colour after `bgr` in the label's blinking: light red, red, dark red, deep red, again.
int nextVipColour(int bgr);

} // namespace app
