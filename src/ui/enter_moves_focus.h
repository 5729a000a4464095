#pragma once

class QWidget;

namespace ui {

// Makes Enter in an entry box or check box move the focus on as Tab does.
void enterMovesFocus(QWidget* box);

} // namespace ui
