#pragma once

#include <functional>

namespace ui {

// The screen's side of a statement's wait. From now on the busy pointer shows while a statement
// waits for another workstation's lock; while one waits for the server's answer, the screen
// repaints, what the clerk does there is held and no window closes before it is over (see
// statement_wait.cpp), the busy pointer shows after a second, and a box the action opens as the
// wait ends gives the focus back, as it closes, to the window the clerk was in. A window whose
// close is under way (waiting, or asking) takes no further close.
void holdTheScreenWhileStatementsWait();

// Runs `work` at the event loop's first turn after the statement wait under way (at its next
// turn when none is).
void afterTheWait(std::function<void()> work);

} // namespace ui
