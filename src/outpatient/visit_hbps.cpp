/*
 * Drives the visit's bill processing sheet page. The constructor hands the page to the shared
 * printing controller, and LoadNotice fills the page from the nurse's discharge order.
 * keepRevokeSetting must run after the workspace has set the Revoke button from the clerk's
 * settings, because LoadNotice re-enables Revoke only when that saved state allowed it.
 */
#include "outpatient/visit_hbps.h"

#include "app/session.h"
#include "db/connection.h"
#include "inpatient/hbps_page.h"
#include "inpatient/hbps_printing.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"
#include "workspace/admission_state.h"

#include <QPushButton>

namespace outpatient {

VisitHBPS::VisitHBPS(inpatient::HBPSPage& page, const workspace::AdmissionState& state,
                     const workspace::AdmissionHeaderPanel& header,
                     std::function<void(int)> showPage, QObject* parent)
    : QObject(parent), m_page(page), m_state(state) {
    m_page.setObjectName(QStringLiteral("FraOptions_1"));
    // The printing controller is parented to this object, so it lives as long as VisitHBPS without
    // a pointer being kept.
    new inpatient::HBPSPrinting(page, state, header, std::move(showPage), this,
                                inpatient::visitHBPS());
}

void VisitHBPS::keepRevokeSetting() {
    m_revokeAllowed = m_page.cmdRevoke->isEnabled();
}

bool VisitHBPS::LoadNotice() {
    // The lambda limits the busy cursor to the stored-procedure call, so the cursor is normal
    // again before any message box below.
    const db::Recordset order = [this] {
        const ui::BusyCursor busy;
        return app::session().call(QStringLiteral("Billing..sp_billing_SearchNurseDischargeOrder"),
                                   {m_state.AdmissionNumber});
    }();
    if (order.eof()) {
        m_page.cmdPrint->setEnabled(false);
        m_page.cmdRevoke->setEnabled(false);
        ui::message(QStringLiteral("Notification"),
                    QStringLiteral("Patient has no discharge notice yet."), ui::Icon::None);
        return false;
    }
    // The buttons by the notice alone, not by its status as the admissions' are.
    m_page.ShowOrder(order);
    m_page.cmdPrint->setEnabled(true);
    m_page.cmdRevoke->setEnabled(m_revokeAllowed);
    return true;
}

} // namespace outpatient
