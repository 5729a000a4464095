#pragma once

#include <QToolButton>

namespace workspace {

// A statement button whose drop-down is switched off prints on its click and offers no menu at
// all, not even on a press-and-hold.
inline void switchOffDropDown(QToolButton* button) {
    button->setMenu(nullptr);
    button->setPopupMode(QToolButton::DelayedPopup);
}

} // namespace workspace
