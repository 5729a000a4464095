#pragma once

namespace ui {

// Shows the hourglass pointer for the life of the guard, restored on every way out.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// From now on the busy pointer shows while a statement waits for another workstation's lock;
// while one waits for the server's answer, the screen repaints, input is dropped and the busy
// pointer shows after a second.
void showBusyPointerWhileLocked();

} // namespace ui
