/*
 * Builds the workspace's keyboard table, mapping Escape, F1 to F11 and Ctrl+L to the same handlers
 * that the action-bar and statement buttons use. Entries made with when name the control they
 * stand for through a getter, while entries made with always carry none. Handlers run inside
 * ui::guarded, so an exception from a command stays within the key handling. m_entry must exist
 * before this runs, because keepEscapeIn reads it at once.
 */
#include "inpatient/inpatient_shell.h"

#include "app/frmStandBy.h"
#include "app/window_opener.h"
#include "inpatient/transaction_entry_page.h"
#include "ui/error_boundary.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/key_dispatcher.h"

#include <QLineEdit>
#include <QTabWidget>

namespace inpatient {

void InPatientShell::installKeys() {
    // action(n) returns a getter rather than the widget, so cmdOption[n] is looked up each time
    // the key is used.
    const auto action = [this](int index) {
        return [this, index]() -> QWidget* { return m_actions->cmdOption[index]; };
    };
    const auto press = [this](int index) {
        return [this, index] { ui::guarded([this, index] { cmdOption_Click(index); }); };
    };
    const auto statement = [this](int button) {
        return [this, button]() -> QWidget* { return cmdStatementOfAccounts(button); };
    };
    // The flag stays as the key left it for statements started later with the mouse.
    const auto print = [this](bool direct, int button) {
        return [this, direct, button] {
            m_state.DirectPrintSOA = direct;
            ui::guarded([this, button] { cmdStatementOfAccounts_Click(button); });
        };
    };
    const auto always = [](int key, std::function<void()> run) {
        return workspace::KeyCommand{key, Qt::NoModifier, {}, std::move(run), true};
    };
    const auto when = [](int key, std::function<QWidget*()> control, std::function<void()> run) {
        return workspace::KeyCommand{key, Qt::NoModifier, std::move(control), std::move(run), true};
    };
    // F5 and F10 share statement button 4, and F7 and F9 share button 1. F5 and F7 set
    // DirectPrintSOA false, while F9 and F10 set it true. F2, F3 and F4 stand for action buttons
    // 3, 0 and 1, and F6 is tied to tab page 3. The Ctrl+L entry omits the last KeyCommand field,
    // so it gets the default value rather than true.
    m_keys = new workspace::KeyDispatcher(
        *this,
        {
            always(Qt::Key_Escape, [this] { Unload(); }),
            always(Qt::Key_F1, [this] { ui::guarded([this] { ShowMasterFile(); }); }),
            when(Qt::Key_F2, action(3), press(3)),
            when(Qt::Key_F3, action(0), press(0)),
            when(Qt::Key_F4, action(1), press(1)),
            when(Qt::Key_F5, statement(4), print(false, 4)),
            when(
                Qt::Key_F6, [this] { return m_tabs->widget(3); },
                [this] { ui::guarded([this] { SelectPage(3); }); }),
            when(Qt::Key_F7, statement(1), print(false, 1)),
            when(Qt::Key_F9, statement(1), print(true, 1)),
            when(Qt::Key_F10, statement(4), print(true, 4)),
            always(Qt::Key_F11, [this] { ui::guarded([this] { mnuRefundVoucher_Click(); }); }),
            {Qt::Key_L,
             Qt::ControlModifier,
             {},
             [this] { ui::guarded([this] { app::showStandBy(this); }); }},
        });
    // Esc in the entry box drops the cell being typed and keeps the lines.
    m_keys->keepEscapeIn(m_entry->grid->txtRevenueEntry);
}

// Opened modeless with the stored hospital and admission numbers, so the master file stays open
// beside the workspace.
void InPatientShell::ShowMasterFile() {
    app::openWindow(QStringLiteral("frmMasterFileRegistration"), this,
                    {{"HospNum", m_state.HospNum}, {"AdmissionNumber", m_state.AdmissionNumber}},
                    app::Showing::Modeless);
}

} // namespace inpatient
