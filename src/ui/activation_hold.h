#pragma once

#include <QAbstractNativeEventFilter>

namespace ui {

// While it lives, the window system's focus changes wait: a window the clerk activates (or
// leaves) is neither activated nor left in the program, and what the program runs on such a
// change (a save on leaving a box, a reload on coming back) does not run. As it goes, the
// program is told which window has the focus now, so that the change takes effect, and runs its
// work, at the event loop's next turn. Does nothing off X.
class ActivationHold : public QAbstractNativeEventFilter {
public:
    ActivationHold();
    ~ActivationHold() override;
    ActivationHold(const ActivationHold&) = delete;
    ActivationHold& operator=(const ActivationHold&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool m_installed = false;
    bool m_held = false;
};

} // namespace ui
