// The workspace's side of the Transaction Entry page, the page's own buttons, and the action
// bar's bill commands: closing and recalling the bill, and changing the paying account.
#include "outpatient/outpatient_shell.h"

#include "app/application_title.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "app/window_opener.h"
#include "app/window_registry.h"
#include "base/dates.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "outpatient/visit_billing.h"
#include "outpatient/visit_pages.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/loyalty_redemption.h"
#include "workspace/soa_page.h"
#include "workspace/workspace_steps.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <exception>
#include <optional>

namespace outpatient {

QString OutPatientShell::headerText(HeaderBox box) const {
    // Each header box's text is looked up by workspace::headerText over the header panel and the
    // statement page together.
    return workspace::headerText(*m_header, *m_soa, box);
}

// Option 0 is the update-bill button and option 1 the adjust-bill button.
void OutPatientShell::setBillButtonsEnabled(bool updateBill, bool adjustBill) {
    m_actions->cmdOption[0]->setEnabled(updateBill);
    m_actions->cmdOption[1]->setEnabled(adjustBill);
}

// The entry page's own buttons are wired through its connectPosting. The letter-of-authority
// button sits in the header area, so it goes through connectGuarded instead. The two redeem
// buttons differ only in the kind code passed: VR or DL.
void OutPatientShell::connectEntryPage() {
    const auto wire = [this](QPushButton* b, std::function<void()> handler) {
        ui::connectGuarded(b, &QPushButton::clicked, this, std::move(handler));
    };
    m_entry->connectPosting(m_entry->cmdDiscount, [this] { cmdDiscount_Click(); });
    m_entry->connectPosting(m_entry->cmdPackage, [this] { cmdPackage_Click(); });
    m_entry->connectPosting(m_entry->cmdSpecialProcedure, [this] { cmdSpecialProcedure_Click(); });
    m_entry->connectPosting(m_entry->cmdRedeem, [this] { cmdRedeem_Click(QStringLiteral("VR")); });
    m_entry->connectPosting(m_entry->cmdRedeemDL,
                            [this] { cmdRedeem_Click(QStringLiteral("DL")); });
    wire(cmdLOAInfo, [this] { cmdLOAInfo_Click(); });
}

// Without a bill mode, which only Update Bill or Adjust Bill sets, the clerk is told and sent back
// to page 0. With one, redeeming needs a card: the header's hospital number must have a row in
// tbCardMaster. A filled billing date means a closed bill: the grid and both redeem buttons are
// disabled and beginEntry is not called.
void OutPatientShell::OpenEntryPage() {
    m_entry->lblMode->setText(m_state.BillMode);
    if (m_state.BillMode.isEmpty()) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("Please click <Update Bill> or <Adjust Bill> button to activate "
                                   "the menu!"),
                    ui::Icon::Information);
        ShowPage(0);
        return;
    }
    const bool card = !app::session()
                           .query("SELECT HospNum FROM Patient_Data..tbCardMaster "
                                  "WHERE HospNum = ?",
                                  {m_header->txtHospNum->text()})
                           .eof();
    m_entry->cmdRedeem->setEnabled(card);
    // The date is trimmed, so a box holding only spaces counts as an open bill.
    if (!m_header->txtBillingDate->text().trimmed().isEmpty()) {
        ui::message(QStringLiteral("Notification"), workspace::closedBillMessage(), ui::Icon::None);
        m_entry->grid->setEntryEnabled(false);
        // No points are redeemed on a billed visit.
        m_entry->cmdRedeem->setEnabled(false);
        m_entry->cmdRedeemDL->setEnabled(false);
        return;
    }
    m_entry->beginEntry();
}

void OutPatientShell::CloseOrRecallBill() {
    // Without posting rights nothing is built or asked.
    if (!app::mayProcess(app::postingRights()))
        return;
    const workspace::AdmissionHeaderPanel& h = *m_header;
    VisitBillRequest request;
    request.admissionNumber = m_state.AdmissionNumber;
    request.hospNum = m_state.HospNum;
    request.dcrDate = h.txtDcrDate->text();
    request.billingDate = h.txtBillingDate->text();
    request.serverDate = app::gServerDate;
    request.employeeCode = app::gCurrentUser->employeecode();
    request.employeeName = app::gCurrentUser->employeename();
    request.clientCode = app::gClientCode;
    request.controlNumberShown = m_soa->lblControlNum->text();
    request.today = QDate::currentDate();
    VisitBillResult result;
    {
        // The busy cursor sits in an optional so the agreement callback can drop it while the
        // clerk is asked and restore it afterwards. It ends with this block, before any message
        // below shows.
        std::optional<ui::BusyCursor> busy(std::in_place);
        // A closed bill takes no lines: those typed and not saved go only with the clerk's leave,
        // asked under the normal pointer.
        request.closeAgreed = [this, &busy] {
            busy.reset();
            const bool agreed = m_entry->dropTypedLines();
            busy.emplace();
            return agreed;
        };
        // A failure leaves the bill as it was; the error shows through the guard.
        result = closeOrRecallVisitBill(app::session(), request);
    }
    const QString text = visitBillMessage(result.outcome);
    // Each outcome shows its own title and text. Pending requests and a deposit tag show as
    // critical. Recalling clears the billing date and relabels the discharge command "Discharge
    // (Close Bill)", while closing relabels it "Recall".
    switch (result.outcome) {
    case VisitBillOutcome::Consolidated:
        ui::message(visitBillTitle(result.outcome), text, ui::Icon::None);
        return;
    case VisitBillOutcome::PendingRequests:
    case VisitBillOutcome::DepositTag:
        ui::message(visitBillTitle(result.outcome), text, ui::Icon::Critical);
        return;
    case VisitBillOutcome::Recalled:
        ui::message(visitBillTitle(result.outcome), text, ui::Icon::None);
        m_header->txtBillingDate->clear();
        m_actions->lblDischarge[2]->setText(QStringLiteral("Discharge (Close Bill)"));
        m_actions->focusFirstCommand();
        return;
    case VisitBillOutcome::Closed:
        ui::message(visitBillTitle(result.outcome), text, ui::Icon::None);
        // An empty control number from the close keeps the one already shown.
        if (!result.controlNumber.isEmpty())
            m_soa->lblControlNum->setText(result.controlNumber);
        // The billing date shown is the server date, formatted as, for example, 03/07/2024. If
        // gServerDate does not parse, the box is left as it was.
        if (const auto started = base::parseDateTime(app::gServerDate))
            m_header->txtBillingDate->setText(
                base::formatDateTime(*started, QStringLiteral("MM/dd/yyyy")));
        m_actions->lblDischarge[2]->setText(QStringLiteral("Recall"));
        // The entry grid is locked only when the entry page is currently shown.
        if (!m_entry->isHidden())
            m_entry->grid->setEntryEnabled(false);
        m_actions->focusFirstCommand();
        return;
    // A declined recall or close shows nothing and changes nothing.
    case VisitBillOutcome::NotRecalled:
    case VisitBillOutcome::NotClosed:
        return;
    }
}

void OutPatientShell::UpdateAccountNumber() {
    // The click is logged before the window opens, with the admission number followed by a
    // semicolon.
    app::gPatients.Update_LogFile(app::gEmployeeCode, QStringLiteral("Click Update Acct.# ") +
                                                          m_header->txtIDNum->text() +
                                                          QLatin1Char(';'));
    if (app::openWindow(
            QStringLiteral("frmUpDateAccountNum"), this,
            {{"HospNum", m_state.HospNum}, {"AdmissionNumber", m_state.AdmissionNumber}},
            app::Showing::Modal)) {
        // The window may have changed the paying account: the header, its company and the
        // rate class follow it.
        if (OpenVisit())
            LoadVisit();
    }
    // The slots, shares and totals show the bill as stored, on page 0.
    cmdRefresh_Click();
}

void OutPatientShell::cmdDiscount_Click() {
    m_entry->openDiscountWindow(std::nullopt);
}

void OutPatientShell::cmdPackage_Click() {
    const db::Recordset master = app::session().query(
        "SELECT Sex FROM Patient_Data..tbMaster WHERE HospNum = ?", {m_state.HospNum});
    // A patient missing from the master is sent with an empty gender.
    const QString sex = master.eof() ? QString() : master.text(QStringLiteral("Sex"));
    // Here the account is the account box's visible text, while other windows are given its Tag
    // property.
    workspace::openBillWindow(QStringLiteral("frmPackageEntry"), this,
                              {{"IDNum", m_header->txtIDNum->text()},
                               {"Gender", sex},
                               {"Room", m_header->txtRoom->text()},
                               {"HospNum", m_state.HospNum},
                               {"AccountNum", m_header->txtAccount->text()}},
                              app::Showing::Modeless);
}

void OutPatientShell::cmdSpecialProcedure_Click() {
    workspace::openBillWindow(QStringLiteral("frmSpecialProcedures"), this,
                              {{"AdmissionNumber", m_state.AdmissionNumber}},
                              app::Showing::Modeless);
}

void OutPatientShell::cmdRedeem_Click(const QString& kind) {
    // The prompts object lives on the stack only for the redeem call. The kind code, bill mode and
    // billing date are passed through unchanged.
    workspace::StandardLoyaltyPrompts prompts(this);
    RedeemVisitPoints(app::session(), kind, m_state.BillMode, m_header->txtBillingDate->text(),
                      {m_header->txtIDNum->text(), m_header->txtHospNum->text(),
                       m_header->txtRoom->text(), app::gCurrentUser->employeecode()},
                      prompts);
}

void OutPatientShell::cmdLOAInfo_Click() {
    app::openWindow(QStringLiteral("frmLOAInfo"), this,
                    {{"IDNum", m_header->txtIDNum->text()},
                     {"HospNum", m_state.HospNum},
                     {"PatientName", m_header->txtPatientName[0]->text() + QStringLiteral(", ") +
                                         m_header->txtPatientName[1]->text() + QLatin1Char(' ') +
                                         m_header->txtPatientName[2]->text()},
                     {"AccountName", m_state.AccountCompany},
                     {"AccountNum", m_header->txtAccount->property("Tag")}},
                    app::Showing::Modal);
}

} // namespace outpatient
