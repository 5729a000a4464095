#include "outpatient/visit_hbps.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "inpatient/hbps_page.h"
#include "inpatient/hbps_sheet.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"

#include <QPushButton>

namespace outpatient {

VisitHBPS::VisitHBPS(inpatient::HBPSPage& page, std::function<QString()> admissionNumber,
                     std::function<void(int)> showPage, QObject* parent)
    : QObject(parent), m_page(page), m_admissionNumber(std::move(admissionNumber)),
      m_showPage(std::move(showPage)) {
    m_page.setObjectName(QStringLiteral("FraOptions_1"));
    m_page.cmdUpdateBilled->hide();
    ui::connectGuarded(page.cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::connectGuarded(page.cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    ui::connectGuarded(page.cmdCancelHBPS, &QPushButton::clicked, this,
                       [this] { cmdCancelHBPS_Click(); });
}

void VisitHBPS::keepRevokeSetting() {
    m_revokeAllowed = m_page.cmdRevoke->isEnabled();
}

bool VisitHBPS::LoadNotice() {
    const QString idNum = m_admissionNumber();
    const bool exists =
        !app::session()
             .call(QStringLiteral("Billing..sp_billing_SearchNurseDischargeOrder"), {idNum})
             .eof();
    if (!exists) {
        m_page.cmdPrint->setEnabled(false);
        m_page.cmdRevoke->setEnabled(false);
        ui::message(QStringLiteral("Notification"),
                    QStringLiteral("Patient has no discharge notice yet."), ui::Icon::None);
        return false;
    }
    // The fields as the admissions show them; the buttons by the notice alone.
    m_page.LoadDischargeOrder(idNum, QString());
    m_page.cmdPrint->setEnabled(true);
    m_page.cmdRevoke->setEnabled(m_revokeAllowed);
    return true;
}

void VisitHBPS::cmdPrint_Click() {
    const QString idNum = m_admissionNumber();
    inpatient::printHBPSSheet(
        idNum, QStringLiteral("Hospital Bill Processing Sheet"),
        [&idNum](db::Connection& c) { c.call("Billing..sp_Billing_UpdateStatusHBPS", {idNum}); });
}

void VisitHBPS::cmdRevoke_Click() {
    if (ui::ask(QStringLiteral("Verification"),
                QStringLiteral("Are you sure you want to revoke the patient's hospital bill "
                               "processing sheet ?"),
                ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::No) != ui::Answer::Yes)
        return;
    {
        const ui::BusyCursor busy;
        db::Connection& c = app::session();
        auto tx = c.transaction();
        c.call("Billing..sp_Billing_RevokeHBPS",
               {m_admissionNumber(), app::gCurrentUser->employeecode()});
        tx.commit();
    }
    ui::message(app::applicationTitle(),
                QStringLiteral("Patient's hospital bill processing sheet was successfully saved!"),
                ui::Icon::Information);
    m_showPage(0);
}

void VisitHBPS::cmdCancelHBPS_Click() {
    m_showPage(0);
}

} // namespace outpatient
