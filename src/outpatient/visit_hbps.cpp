#include "outpatient/visit_hbps.h"

#include "app/session.h"
#include "db/connection.h"
#include "inpatient/hbps_page.h"
#include "inpatient/hbps_printing.h"
#include "ui/prompts.h"
#include "workspace/admission_state.h"

#include <QPushButton>

namespace outpatient {

VisitHBPS::VisitHBPS(inpatient::HBPSPage& page, const workspace::AdmissionState& state,
                     const workspace::AdmissionHeaderPanel& header,
                     std::function<void(int)> showPage, QObject* parent)
    : QObject(parent), m_page(page), m_state(state) {
    m_page.setObjectName(QStringLiteral("FraOptions_1"));
    new inpatient::HBPSPrinting(page, state, header, std::move(showPage), this,
                                inpatient::visitHBPS());
}

void VisitHBPS::keepRevokeSetting() {
    m_revokeAllowed = m_page.cmdRevoke->isEnabled();
}

bool VisitHBPS::LoadNotice() {
    const QString idNum = m_state.AdmissionNumber;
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

} // namespace outpatient
