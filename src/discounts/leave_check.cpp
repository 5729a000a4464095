/*
 * Filters one box's focus-out events and runs its check only on moves the clerk makes, putting the
 * focus back when the check refuses. run() also serves callers that check before acting.
 */
#include "discounts/leave_check.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace discounts {

LeaveCheck::LeaveCheck(QWidget* box, std::function<bool(QWidget*)> check)
    : QObject(box), m_box(box), m_check(std::move(check)) {
    box->installEventFilter(this);
}

bool LeaveCheck::run(QWidget* target) {
    // A check that re-enters, for example through a nested run() call, passes at once instead of
    // checking twice.
    if (m_running)
        return true;
    m_running = true;
    const bool passed = m_check(target);
    m_running = false;
    return passed;
}

bool LeaveCheck::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_box || event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::MouseFocusReason)
        return false;
    // A box being disabled hands the focus on as Tab would: that is no move of the clerk's.
    if (!m_box->isEnabled())
        return false;
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != m_box->window())
        return false;
    if (!run(target))
        QTimer::singleShot(0, m_box, [box = m_box] { box->setFocus(Qt::OtherFocusReason); });
    return false;
}

} // namespace discounts
