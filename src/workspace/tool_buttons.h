#pragma once

#include <QToolButton>

namespace workspace {

// A statement button offers its drop-down menu only while it is switched on.
inline void setDropDown(QToolButton* button, bool on) {
    button->setPopupMode(on ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

} // namespace workspace
