/*
 * Runs per-box checks when focus leaves a box, using an event filter on each box. The box whose
 * check last refused is kept in m_refused, so passed() can refuse a button click that the focus
 * change caused. Editing that box clears the mark.
 */
#include "accounts/field_checks.h"

#include "ui/error_boundary.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace accounts {

void FieldChecks::add(QLineEdit* box, std::function<bool()> check) {
    m_checks.emplace_back(box, std::move(check));
    box->installEventFilter(this);
    // Once the refused box is edited, its old refusal no longer blocks passed().
    connect(box, &QLineEdit::textEdited, this, [this, box] {
        if (m_refused == box)
            m_refused = nullptr;
    });
}

bool FieldChecks::run(QLineEdit* box) {
    for (auto& [checked, check] : m_checks)
        if (checked == box) {
            bool accepted = false;
            ui::guarded([&] { accepted = check(); });
            m_refused = accepted ? nullptr : box;
            if (!accepted)
                QTimer::singleShot(0, box, [target = QPointer<QLineEdit>(box)] {
                    if (target && target->isEnabled())
                        target->setFocus();
                });
            return accepted;
        }
    // A box with no registered check is always accepted.
    return true;
}

bool FieldChecks::passed() {
    // The check of the focused box runs and decides alone; the stored refusal is consulted only
    // when no checked box has focus.
    for (auto& entry : m_checks)
        if (entry.first->hasFocus())
            return run(entry.first);
    if (m_refused) {
        m_refused->setFocus();
        return false;
    }
    return true;
}

bool FieldChecks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus because the window was deactivated or a pop-up opened does not count as
        // leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            run(static_cast<QLineEdit*>(watched));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace accounts
