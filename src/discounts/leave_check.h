#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace discounts {

// Runs a box's check when the clerk moves the focus out of it to another control (Tab,
// Backtab or the mouse), not when a message box or another window takes it. A refused check
// brings the focus back to the box. `check` is told where the focus went and answers whether
// the move stands.
class LeaveCheck : public QObject {
public:
    LeaveCheck(QWidget* box, std::function<bool(QWidget* target)> check);

    // Runs the check as a move to `target` would, without moving the focus.
    bool run(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_box;
    std::function<bool(QWidget*)> m_check;
    bool m_running = false;
};

} // namespace discounts
