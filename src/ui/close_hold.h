#pragma once

#include <QObject>

class QEvent;

namespace ui {

class HeldCloses;

// Inside a statement's wait no window is closed and no widget deleted: it may be the one whose
// statement waits, which would go on in a freed window. A close that reaches a window (or a
// widget that deletes itself on close) meanwhile, the window manager's or the program's own, and
// a deletion the program asks for, are held, and carried out once the action that waited has
// returned to the event loop it ran from, as Qt carries out a deletion asked for there: never
// inside a box the action opens after the wait, whose window may be the one closed. The close is
// asked again then, so that what a close asks about typed values is asked of what the action
// left. A close met by another wait then is held again, until one finds no statement waiting.
class CloseHold {
public:
    CloseHold() = default;
    ~CloseHold();
    CloseHold(const CloseHold&) = delete;
    CloseHold& operator=(const CloseHold&) = delete;

    // Whether `event`, reaching `watched` inside the wait, is held. Closes are held only when
    // `closes` (not while a box opened inside the wait is up, which must be able to close).
    bool holds(QObject* watched, QEvent* event, bool closes);

private:
    HeldCloses& held();

    // Made with the first close or deletion held.
    HeldCloses* m_held = nullptr;
};

// A window inside its own close (one that waits for the server, or asks the clerk) takes no
// further close, the window manager's (a second click on its close box, Alt+F4) nor the
// program's: Qt takes such a close as done at once, and would take the window away under the
// close in progress and, with the last window, end the program with its questions unanswered.
// The close in progress goes on, and what it asks is answered as always.
class OneCloseAtATime : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ui
