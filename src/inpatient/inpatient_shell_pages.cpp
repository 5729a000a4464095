/*
 * Wires the workspace's tab pages and action bar, and decides what happens when a page is chosen.
 * connectPagesAndActions puts the tab widget on page 0 without signals. It then connects tab
 * changes, action-bar clicks and the transfer button through error guards, and starts a 250 ms
 * timer that cycles the VIP label colour. SelectPage changes the tab, which runs SSTab1_Click
 * through the signal, and then applies focus or bill-mode steps for that page. SSTab1_Click checks
 * rights or loaded data for each page and returns to page 0 on a refusal.
 */
#include "inpatient/inpatient_shell.h"

#include "app/patients.h"
#include "app/program_state.h"
#include "app/user_rights.h"
#include "app/vip_indicator.h"
#include "inpatient/clearance_page.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/hbps_page.h"
#include "inpatient/payment_request_page.h"
#include "inpatient/transaction_entry_page.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/workspace_steps.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace inpatient {

namespace {

// Writes the text to the patient log under the current employee code.
void remark(const QString& text) {
    app::gPatients.Update_LogFile(app::gEmployeeCode, text);
}

} // namespace

void InPatientShell::connectPagesAndActions() {
    {
        // The load may have left the first page for one the user's settings keep enabled;
        // the workspace opens on the first page, which the load has filled.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    // Connected after the silent switch to page 0, so SSTab1_Click first runs on a later change of
    // tab.
    ui::connectGuarded(m_tabs, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    connect(m_actions, &workspace::ActionBar::clicked, this,
            [this](int index) { ui::guarded([this, index] { cmdOption_Click(index); }); });
    connect(m_actions, &workspace::ActionBar::dropDownClicked, this,
            [this](int index) { ui::guarded([this, index] { cmdOption_DropDownClick(index); }); });
    ui::connectGuarded(m_header->cmdTransfer, &QPushButton::clicked, this,
                       [this] { cmdTransfer_Click(); });
    // Parented to the window, so the timer stops and is deleted with it.
    timerB = new QTimer(this);
    timerB->setObjectName(QStringLiteral("timerB"));
    timerB->setInterval(250);
    connect(timerB, &QTimer::timeout, this, [this] { timerB_Timer(); });
    timerB->start();
}

// setCurrentIndex fires currentChanged, so SSTab1_Click has already run when the switch below
// starts. Choosing the page already shown emits no change, so SSTab1_Click does not run again.
void InPatientShell::SelectPage(int page) {
    m_tabs->setCurrentIndex(page);
    switch (page) {
    case 1:
        // The visibility test matters because SSTab1_Click may have refused page 1 and gone back
        // to page 0. In that case the date box is hidden and gets no focus.
        if (m_clearance->dtpDate->isVisible())
            m_clearance->dtpDate->setFocus();
        break;
    case 3:
    case 4:
        m_state.BillMode.clear();
        break;
    case 5:
        m_paymentRequest->txtForDeposit->setFocus();
        break;
    default:
        break;
    }
}

void InPatientShell::SSTab1_Click() {
    const int page = m_tabs->currentIndex();
    // Any page except the entry page ends the bill mode set by Update Bill or Adjust Bill.
    if (page != 2)
        workspace::leaveBillMode(m_state, *m_actions);
    // A refusal goes back to the first page, whose own run happens inside this one; nothing
    // follows it here.
    switch (page) {
    case 0:
        cmdRefresh_Click();
        break;
    case 1:
        remark(QStringLiteral("Click Clearance Tab;"));
        if (!app::mayProcess(QStringLiteral("ACT")))
            SelectPage(0);
        break;
    case 2:
        m_entry->OpenPage();
        break;
    case 3:
        remark(QStringLiteral("Click HPBS Tab;"));
        if (!m_hbps->LoadDischargeOrder(m_state.AdmissionNumber,
                                        m_header->txtBillingDate->text())) {
            ui::message(QStringLiteral("Notification"),
                        QStringLiteral("Patient has no discharge notice yet."), ui::Icon::None);
            SelectPage(0);
        }
        break;
    case 4:
        if (!m_account->OpenPage())
            SelectPage(0);
        break;
    case 5:
        remark(QStringLiteral("Click Request for Payment Tab;"));
        if (app::mayProcess(QStringLiteral("AKS")))
            m_paymentRequest->LoadAmounts(m_state.AdmissionNumber);
        break;
    default:
        // Any other page index, 6 and up, is handled by openOwnPage.
        openOwnPage(page);
        break;
    }
}

// Runs every 250 ms from timerB and moves the VIP label on to its next colour.
void InPatientShell::timerB_Timer() {
    app::setVipLabelColour(app::nextVipColour(app::vipLabelColour()));
}

} // namespace inpatient
