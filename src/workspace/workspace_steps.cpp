/*
 * Reads header boxes for the entry page, fills two S.O.A. page labels from lookups, and ends the
 * bill mode. Each function stands alone and works only on the panel, page, state or action bar it
 * is handed. In headerText, the page's visit setting decides which boxes exist.
 */
#include "workspace/workspace_steps.h"

#include "app/program_state.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/admission_state.h"
#include "workspace/header_lookups.h"
#include "workspace/soa_page.h"

#include <QLabel>
#include <QLineEdit>

namespace workspace {

QString headerText(const AdmissionHeaderPanel& header, const SOAPage& page,
                   TransactionEntryWindow::HeaderBox box) {
    using Box = TransactionEntryWindow::HeaderBox;
    // A visit reads its Original Room and Room Rate as empty. It takes its primary account from
    // the header's account box instead of the transfer box of the layout's primary slot.
    const bool visit = page.settings().visit;
    switch (box) {
    case Box::IDNum:
        return header.txtIDNum->text();
    case Box::HospNum:
        return header.txtHospNum->text();
    case Box::Room:
        return header.txtRoom->text();
    case Box::OriginalRoom:
        return visit ? QString() : header.txtOriginalRoom->text();
    case Box::RoomRate:
        return visit ? QString() : header.txtRoomRate->text();
    case Box::BillingDate:
        return header.txtBillingDate->text();
    case Box::LastName:
        return header.txtPatientName[0]->text();
    case Box::FirstName:
        return header.txtPatientName[1]->text();
    case Box::MiddleName:
        return header.txtPatientName[2]->text();
    case Box::PrimaryAccount:
        return visit ? header.txtAccount->text()
                     : page.slotBoxes.txtAccountTransfer(page.slotBoxes.layout().primary)->text();
    }
    // Reached only for a value outside the enum's cases, which yields an empty string.
    return {};
}

void showMedicareType(SOAPage& page, const QString& idNum) {
    // With no recorded type, both labels keep their text and visibility. With one, label 0 takes
    // the type and label 1 is shown with its text left as is.
    if (const auto type = LoadMedicareType(idNum)) {
        page.lblMedicareType[0]->setText(*type);
        page.lblMedicareType[0]->show();
        page.lblMedicareType[1]->show();
    }
}

void showControlNum(SOAPage& page, const QString& idNum) {
    // Without a row, the label keeps whatever it showed before.
    if (const auto number = LoadIPDControlNum(idNum))
        page.lblControlNum->setText(*number);
}

void leaveBillMode(AdmissionState& state, ActionBar& actions) {
    state.BillMode.clear();
    // The buttons follow the program-wide grants, so a user without a grant still finds the option
    // disabled.
    actions.cmdOption[0]->setEnabled(app::gAllowUpdateBill);
    actions.cmdOption[1]->setEnabled(app::gAllowAdjustBill);
}

} // namespace workspace
