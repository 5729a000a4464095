/*
 * Binds the outpatient workspace's keyboard and handles its action-bar options. installKeys gives
 * a KeyDispatcher one entry per key: a key, its modifiers, an optional check built from an option
 * or statement button, and a handler, most wrapped so ui::guarded runs them. The function keys
 * call the same click handlers as the action bar and the statement buttons, so a key and a click
 * take one path. cmdOption_Click starts the update or adjust bill mode on page 2 once posting
 * rights pass, closes or recalls the bill, or closes the workspace.
 */
#include "outpatient/outpatient_shell.h"

#include "app/frmStandBy.h"
#include "app/patients.h"
#include "app/user_rights.h"
#include "app/window_registry.h"
#include "inpatient/hbps_page.h"
#include "outpatient/visit_menus.h"
#include "outpatient/visit_pages.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "ui/tally_grid.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/key_dispatcher.h"
#include "workspace/soa_page.h"
#include "workspace/workspace_exit.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace outpatient {

void OutPatientShell::installKeys() {
    // Captures the index by value, so each key's check reads cmdOption for its own option: F2, F3
    // and F4 use options 2, 0 and 1.
    const auto action = [this](int index) { return [this, index] { return cmdOption(index); }; };
    // The statement keys follow the user's statement setting, which "Summary" carries; the
    // buttons a client does without stay reachable by key.
    const auto statements = [this] { return cmdStatementOfAccounts(4); };
    // The flag is set before the click because the statement click reads it: F5 and F7 click
    // buttons 4 and 1 with it false, and F9 and F10 click buttons 1 and 4 with it true.
    const auto print = [this](bool direct, int button) {
        return [this, direct, button] {
            m_state.DirectPrintSOA = direct;
            cmdStatementOfAccounts_Click(button);
        };
    };
    // Escape and F11 are left unwrapped, so they run outside ui::guarded.
    const auto guarded = [](std::function<void()> run) {
        return [run = std::move(run)] { ui::guarded(run); };
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    m_keys = new workspace::KeyDispatcher(
        *this,
        {
            {Qt::Key_Escape, none, {}, [this] { workspace::closeWorkspace(*this); }},
            {Qt::Key_F1, none, {}, guarded([this] { showMasterFile(); })},
            {Qt::Key_F2, none, action(2), guarded([this] { cmdOption_Click(2); })},
            {Qt::Key_F3, none, action(0), guarded([this] { cmdOption_Click(0); })},
            {Qt::Key_F4, none, action(1), guarded([this] { cmdOption_Click(1); })},
            {Qt::Key_F5, none, statements, guarded(print(false, 4))},
            {Qt::Key_F6, none, [this] { return m_hbps; }, guarded([this] {
                 // F6 moves to page 1 only while that tab is enabled.
                 if (m_tabs->isTabEnabled(1))
                     ShowPage(1);
             })},
            {Qt::Key_F7, none, statements, guarded(print(false, 1))},
            {Qt::Key_F9, none, statements, guarded(print(true, 1))},
            {Qt::Key_F10, none, statements, guarded(print(true, 4))},
            {Qt::Key_F11, none, {}, [this] { m_menus->mnuRefundVoucher->trigger(); }},
            {Qt::Key_L, Qt::ControlModifier, {}, guarded([this] { app::showStandBy(this); })},
        });
    m_keys->keepEscapeIn(m_entry->grid->txtRevenueEntry);
    m_keys->keepEscapeIn(m_soa->grdPF);
}

void OutPatientShell::cmdOption_Click(int index) {
    const auto startMode = [this](const QString& mode) {
        m_entry->cmdDiscount->show();
        // The Discount button is shown before the rights check, so it stays shown even when the
        // clerk is refused and no mode starts.
        if (!app::mayProcess(app::postingRights()))
            return;
        ui::BusyCursor busy;
        setBillButtonsEnabled(false, false);
        // BillMode must be set before ShowPage(2): the tab change reaches SSTab1_Click, which
        // opens the entry page for page 2 and leaves bill mode on any other page.
        m_state.BillMode = mode;
        ShowPage(2);
    };
    switch (index) {
    case 0:
        startMode(workspace::updateBillMode());
        break;
    case 1:
        startMode(workspace::adjustBillMode());
        break;
    case 2:
        CloseOrRecallBill();
        break;
    // Options 3 and 4 both close the workspace; option 5 is handled by the drop-down part only.
    case 3:
    case 4:
        workspace::closeWorkspace(*this);
        break;
    case 6:
        UpdateAccountNumber();
        break;
    default:
        break;
    }
}

// The Reports menu opens from the button's drop-down part only; its plain click does nothing.
void OutPatientShell::cmdOption_DropDownClick(int index) {
    if (index == 5)
        m_menus->mnuReports->popup(QCursor::pos());
}

void OutPatientShell::showMasterFile() {
    const QString name = QStringLiteral("frmMasterFileRegistration");
    QWidget* window = app::windows().createWindow(name, nullptr);
    if (!window) {
        app::WindowRegistry::sayNotAvailable(name);
        return;
    }
    window->setProperty("HospNum", m_state.HospNum);
    window->setProperty("AdmissionNumber", m_state.AdmissionNumber);
    // The window has no parent, so it deletes itself when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace outpatient
