#include "inpatient/inpatient_shell.h"

#include "app/patients.h"
#include "app/program_state.h"
#include "app/user_rights.h"
#include "app/window_opener.h"
#include "inpatient/transaction_entry_page.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/workspace_exit.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace inpatient {

void InPatientShell::cmdOption_Click(int index) {
    switch (index) {
    case 0:
        m_entry->cmdDiscount->show();
        if (m_settings.vatExemptOnUpdateBill && app::gClientCode == QLatin1String("ZELTA")) {
            // Offered whatever the user's room-upgrade setting and the rights check say.
            m_header->cmdTransfer->setText(QStringLiteral("Vat-Exempt"));
            m_header->cmdTransfer->setEnabled(true);
            m_header->cmdTransfer->show();
        }
        StartEntryMode(QStringLiteral("UPDATE BILL"));
        break;
    case 1:
        m_entry->cmdDiscount->show();
        // Stays hidden until the workspace opens again, also when the adjustment is refused.
        if (app::gClientCode == QLatin1String("ZELTA"))
            m_header->cmdTransfer->hide();
        StartEntryMode(QStringLiteral("ADJUST BILL"));
        break;
    case 2:
        if (app::mayProcess(QStringLiteral("TACE")))
            RevokeAdmissionClearance();
        break;
    case 3:
        CloseOrRecallBill();
        break;
    case 4:
        UpdateAccountNumber();
        break;
    case 6:
    case 7:
        // The other generation's workspace is never open beside this one.
        Unload();
        break;
    default:
        // "Reports" opens its menu from the drop-down part only.
        break;
    }
}

void InPatientShell::cmdOption_DropDownClick(int index) {
    if (index == 5)
        PopUpReportsMenu();
}

void InPatientShell::StartEntryMode(const QString& mode) {
    if (!app::mayProcess(app::postingRights()))
        return;
    ui::BusyCursor busy;
    m_actions->cmdOption[0]->setEnabled(false);
    m_actions->cmdOption[1]->setEnabled(false);
    m_state.BillMode = mode;
    SelectPage(2);
}

void InPatientShell::UpdateAccountNumber() {
    app::gPatients.Update_LogFile(app::gEmployeeCode, QStringLiteral("Click Update Acct.# ") +
                                                          m_header->txtIDNum->text() +
                                                          QLatin1Char(';'));
    if (!app::openWindow(
            QStringLiteral("frmUpDateAccountNum"), this,
            {{"HospNum", m_state.HospNum}, {"AdmissionNumber", m_state.AdmissionNumber}},
            app::Showing::Modal))
        return;
    {
        // Reapplying the user's settings must not visit the page they leave enabled.
        const QSignalBlocker quiet(m_tabs);
        OpenPatientInfo();
    }
    // The window may have moved the bill to another paying account: the slots, shares and
    // totals show it as stored, on page 0.
    cmdRefresh_Click();
}

void InPatientShell::cmdTransfer_Click() {
    workspace::openBillWindow(QStringLiteral("frmSplitCharges"), this,
                              {{"IDNum", m_header->txtIDNum->text()}}, app::Showing::Modeless);
}

void InPatientShell::Unload() {
    workspace::closeWorkspace(*this);
}

void InPatientShell::PopUpReportsMenu() {
    QToolButton* button = m_actions->cmdOption[5];
    m_menus.mnuReports->popup(button->mapToGlobal(QPoint(0, button->height())));
}

} // namespace inpatient
