#pragma once

class QLabel;
class QWidget;

namespace ui {

// A window's title label laid over its shadow label (the same text in grey, a little lower
// and to the right), so that the title reads once; returns the area holding both, for the
// window's layout.
QWidget* shadowedTitle(QLabel* title, QLabel* shadow);

} // namespace ui
