// The workspace's side of the Transaction Entry page: the header texts it reads, the
// action-bar buttons it sets, and the header's original-room check.
#include "inpatient/inpatient_shell.h"

#include "ui/error_boundary.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/room_validation.h"
#include "workspace/soa_page.h"
#include "workspace/workspace_steps.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace inpatient {

namespace {

// Keeps the focus in the original-room box while it holds an unknown room.
class OriginalRoomCheck : public QObject {
public:
    // Parented to the box, so the filter is deleted together with the box it watches.
    OriginalRoomCheck(InPatientShell& window, QLineEdit* box)
        : QObject(box), m_window(window), m_box(box) {}

protected:
    // Only tab, back-tab and mouse focus changes run the check. Focus lost for any other reason,
    // such as the OtherFocusReason used by cmdSearch_Click, passes unchecked. Returning false
    // still lets the box receive the focus-out event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_box && event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            const bool leaving = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                 reason == Qt::MouseFocusReason;
            bool valid = true;
            // If the check throws, the guard absorbs it and valid stays true, so the focus is let
            // go.
            if (leaving)
                ui::guarded([this, &valid] { valid = m_window.txtOriginalRoom_Validate(); });
            // The refocus waits for the event loop, so it runs after the focus change in progress
            // has finished.
            if (!valid)
                QTimer::singleShot(0, m_box, [box = m_box] { box->setFocus(); });
        }
        return false;
    }

private:
    InPatientShell& m_window;
    QLineEdit* m_box;
};

} // namespace

void InPatientShell::connectEntryPage() {
    m_header->txtOriginalRoom->installEventFilter(
        new OriginalRoomCheck(*this, m_header->txtOriginalRoom));
    ui::connectGuarded(m_header->cmdSearch, &QPushButton::clicked, this,
                       [this] { cmdSearch_Click(); });
}

QString InPatientShell::headerText(HeaderBox box) const {
    return workspace::headerText(*m_header, *m_soa, box);
}

void InPatientShell::setBillButtonsEnabled(bool updateBill, bool adjustBill) {
    m_actions->cmdOption[0]->setEnabled(updateBill);
    m_actions->cmdOption[1]->setEnabled(adjustBill);
}

// On success the box is rewritten with the room text validateRoom returns in place of what was
// typed. On failure the typed text stays.
bool InPatientShell::txtOriginalRoom_Validate() {
    const auto room = workspace::validateRoom(m_header->txtOriginalRoom->text());
    if (!room)
        return false;
    m_header->txtOriginalRoom->setText(*room);
    return true;
}

void InPatientShell::cmdSearch_Click() {
    QLineEdit* box = m_header->txtOriginalRoom;
    // A hidden room box cannot take the focus, so the focus moves on past the search button
    // instead.
    if (box->isHidden()) {
        m_header->cmdSearch->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        return;
    }
    box->setFocus();
    // The room is checked here directly, and the focus then moves on with OtherFocusReason, so the
    // filter does not check the same text again on focus-out.
    if (txtOriginalRoom_Validate())
        box->nextInFocusChain()->setFocus(Qt::OtherFocusReason);
}

} // namespace inpatient
