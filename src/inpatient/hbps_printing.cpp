/*
 * Wires the HBPS page's buttons to their commands and runs them against the open admission. Print
 * and Revoke log the click when audit remarks are on, then stop unless the user has posting
 * rights; Print hands the sheet to printHBPSSheet with a callback that runs the status update,
 * while Revoke asks (default No), calls the revoke procedure in a transaction and returns to page
 * 0. Update Billed opens the bill-up-to window and re-reads the stored date; Cancel just returns
 * to page 0.
 */
#include "inpatient/hbps_printing.h"

#include "app/application_title.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "app/window_opener.h"
#include "base/dates.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "inpatient/hbps_page.h"
#include "inpatient/hbps_sheet.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "workspace/admission_header_panel.h"
#include "workspace/admission_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inpatient {

HBPSSettings visitHBPS() {
    return {.auditRemarks = false, .updateBilled = false};
}

HBPSPrinting::HBPSPrinting(HBPSPage& page, const workspace::AdmissionState& state,
                           const workspace::AdmissionHeaderPanel& header,
                           std::function<void(int)> selectPage, QObject* parent,
                           const HBPSSettings& settings)
    : QObject(parent), m_page(page), m_state(state), m_header(header),
      m_selectPage(std::move(selectPage)), m_settings(settings) {
    ui::connectGuarded(page.cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::connectGuarded(page.cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    // Without updateBilled the Update Billed button is hidden and never connected, so its command
    // cannot run from the page.
    if (settings.updateBilled)
        ui::connectGuarded(page.cmdUpdateBilled, &QPushButton::clicked, this,
                           [this] { cmdUpdateBilled_Click(); });
    else
        page.cmdUpdateBilled->hide();
    ui::connectGuarded(page.cmdCancelHBPS, &QPushButton::clicked, this,
                       [this] { cmdCancelHBPS_Click(); });
}

void HBPSPrinting::remark(const QString& text) const {
    if (m_settings.auditRemarks)
        app::gPatients.Update_LogFile(app::gEmployeeCode, text);
}

void HBPSPrinting::cmdPrint_Click() {
    // The click is logged before the rights check, so a refused click still leaves a remark.
    remark(QStringLiteral("Click Print (HPBS Tab).#") + m_header.txtIDNum->text() +
           QLatin1Char(';'));
    // Printing marks the sheet printed, which lets the bill close.
    if (!app::mayProcess(app::postingRights()))
        return;
    // The sheet is printed for the workspace's admission number, while the remark above quotes the
    // header's ID box.
    const QString idNum = m_state.AdmissionNumber;
    printHBPSSheet(
        idNum, QStringLiteral("Hospital Bill Processing Sheet"),
        [&idNum](db::Connection& c) { c.call("Billing..sp_Billing_UpdateStatusHBPS", {idNum}); });
}

void HBPSPrinting::cmdRevoke_Click() {
    remark(QStringLiteral("Click Revoke (HPBS Tab). # ") + m_header.txtIDNum->text() +
           QLatin1Char(';'));
    if (!app::mayProcess(app::postingRights()))
        return;
    if (ui::ask(QStringLiteral("Verification"),
                QStringLiteral("Are you sure you want to revoke the patient's hospital bill "
                               "processing sheet ?"),
                ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::No) != ui::Answer::Yes)
        return;
    {
        const ui::BusyCursor busy;
        db::Connection& c = app::session();
        // The commit follows the procedure call, so it is reached only when the call returns.
        auto tx = c.transaction();
        c.call("Billing..sp_Billing_RevokeHBPS",
               {m_state.AdmissionNumber, app::gCurrentUser->employeecode()});
        tx.commit();
    }
    // The busy cursor has already ended with its block, so the message shows the normal cursor.
    ui::message(app::applicationTitle(),
                QStringLiteral("Patient's hospital bill processing sheet was successfully saved!"),
                ui::Icon::Information);
    m_selectPage(0);
}

void HBPSPrinting::cmdUpdateBilled_Click() {
    if (!app::mayProcess(app::postingRights()))
        return;
    const QString idNum = m_header.txtIDNum->text().trimmed();
    // The window receives the trimmed ID as IDNum; afterwards the stored BillUpTo is read back,
    // and the label changes only when a discharge notice row exists, through base::shownDate
    // whatever the page's billUpToAsStored setting.
    app::openWindow(QStringLiteral("frmBillUpTo"), &m_page, {{"IDNum", idNum}});
    const db::Recordset row = app::session().query(
        "SELECT BillUpTo FROM Station..tbNurseDischargeNotice WHERE IDNum = ?", {idNum});
    if (!row.eof())
        m_page.lblBilledUpTo->setText(base::shownDate(row.text(QStringLiteral("BillUpTo"))));
}

void HBPSPrinting::cmdCancelHBPS_Click() {
    remark(QStringLiteral("Click Cancel (HPBS Tab);"));
    m_selectPage(0);
}

} // namespace inpatient
