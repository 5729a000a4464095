#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QEvent;

namespace ui {

// Inside a statement's wait no window is closed and no widget deleted: it may be the one whose
// statement waits, which would go on in a freed window. A close that reaches a window (or a
// widget that deletes itself on close) meanwhile, the window manager's or the program's own, and
// a deletion the program asks for, are held, and carried out at the event loop's next turn after
// the wait: the close asked again, so that what a close asks about typed values is asked then.
// A close met by another wait then is held again, until one turn finds no statement waiting.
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
    struct HeldClose {
        QPointer<QWidget> window;
        // A dialog answered (done()) after its close was held: the answer is given, the close
        // that goes with it is not asked again.
        bool answered = false;
        QMetaObject::Connection answer;
    };
    void holdClose(QWidget* window);

    QList<std::shared_ptr<HeldClose>> m_closes;
    QList<QPointer<QWidget>> m_deletions;
};

} // namespace ui
