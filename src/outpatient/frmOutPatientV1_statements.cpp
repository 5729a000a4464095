// The visit's statements of account: what they read of the visit, the statement buttons and
// the statement entries of the menus.
#include "outpatient/frmOutPatientV1.h"

#include "outpatient/visit_menus.h"
#include "soa/statements.h"
#include "ui/error_boundary.h"
#include "workspace/admission_header_panel.h"
#include "workspace/soa_page.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace outpatient {

// Fills the statement inputs at call time from the kept visit state, the header boxes and the
// statement page. Several fields come in pairs, one from the state and one from a box, such as
// hospNum and hospNumText or attendingDr and attendingDrBox, and both are passed.
soa::StatementInputs frmOutPatientV1::statementInputs() const {
    const workspace::AdmissionHeaderPanel& h = *m_header;
    soa::StatementInputs in;
    in.idNum = m_state.AdmissionNumber;
    in.idNumText = h.txtIDNum->text();
    in.hospNum = m_state.HospNum;
    in.hospNumText = h.txtHospNum->text();
    in.patientName = m_state.PatientFullName;
    in.patientAddress = m_state.PatientAddress;
    in.company = m_state.AccountCompany;
    in.age = m_state.PatientAge;
    in.admTime = m_state.AdmissionTimeText;
    in.dcrTime = m_state.DischargeTimeText;
    in.billingTime = m_state.BillingTimeText;
    // No billing-time box is read: the box field gets the same kept billing time as billingTime.
    in.billingTimeBox = m_state.BillingTimeText;
    in.attendingDr = m_state.AttendingDoctorName;
    in.attendingDrBox = h.txtAttendingDr->text();
    in.patientClass = m_state.PatientClass;
    in.service = m_state.ServiceDescription;
    in.soaUserName = m_state.SOAUserName;
    in.accountTag = h.txtAccount->property("Tag").toString();
    in.accountText = h.txtAccount->text();
    in.admDate = h.txtAdmDate->text();
    in.dcrDate = h.txtDcrDate->text();
    in.billingDate = h.txtBillingDate->text();
    in.room = h.txtRoom->text();
    in.roomRate = m_state.Room; // a visit has no room rate: its room value stands there
    in.creditLimit = h.txtCreditLimit ? h.txtCreditLimit->text() : QString();
    // A visit prints no account remark and no second company.
    in.remark.clear();
    in.secondCompany.clear();
    // Only the first medicare-type label is read.
    in.medicareType = m_soa->lblMedicareType[0]->text();
    in.controlNum = m_soa->lblControlNum->text();
    in.profFee = m_soa->txtExcessPF->text();
    in.totalHospBill = m_soa->txtTotalHospbill->text();
    in.amountPayments = m_soa->txtAmountPayments->text();
    // Six slots, 0 to 5. A company or amount box the page lacks leaves that slot's field at its
    // default, while the account always comes from the kept array.
    for (int slot = 0; slot < 6; ++slot) {
        if (QLineEdit* box = m_soa->slotBoxes.txtCompany(slot))
            in.slotCompany[slot] = box->text();
        if (QLineEdit* box = m_soa->slotBoxes.txtTransferAmount(slot))
            in.slotAmount[slot] = box->text();
        in.slotAccount[slot] = m_state.SlotAccountNum[slot];
    }
    // The kept arrays go along whole, next to the box values read above, so the statements have
    // both.
    in.keptSlotCompany = m_state.SlotCompany;
    in.keptSlotAccount = m_state.SlotAccountNum;
    in.keptSlotAmount = m_state.SlotAmount;
    in.primaryCompany = m_state.PrimaryCompany;
    in.accountNames = m_state.AccountName;
    in.accountList = m_soa->cboAccount->currentText();
    in.selectedAccount = m_state.SelectedAccount;
    in.slotCompanyNames = m_state.SlotCompanyNames;
    in.startDate = m_state.StartDate;
    in.endDate = m_state.EndDate;
    // Name boxes in header order: indices 0, 1 and 2 (the same order the reports read as last,
    // first and middle).
    in.nameBoxes = {h.txtPatientName[0]->text(), h.txtPatientName[1]->text(),
                    h.txtPatientName[2]->text()};
    in.telNumber = m_state.PatientTelNumber;
    return in;
}

// Passes the same button index, 1 to 6, straight to the statement command.
void frmOutPatientV1::cmdStatementOfAccounts_Click(int index) {
    m_command->cmdStatementOfAccounts_Click(index);
}

void frmOutPatientV1::connectStatementMenus() {
    // The handlers below capture c and s by reference, so they rely on the objects m_command holds
    // staying alive as long as the menu actions can fire.
    soa::StatementCommand& c = *m_command;
    soa::Statements& s = c.statements();
    const auto on = [this](QAction* action, std::function<void()> handler) {
        connect(action, &QAction::triggered, this,
                [handler = std::move(handler)] { ui::guarded(handler); });
    };
    VisitMenus& m = *m_menus;
    on(m.mnuSOASummary1, [&s] { s.PrintSOATabular(); });
    on(m.mnuSOASummary2, [&s] { s.PrintSOADepartmental(); });
    on(m.mnuSOASummary3, [&s] { s.PrintSOAFormat3(); });
    on(m.mnuPrimaryAccount, [&c] { c.mnuPrimaryAccount_Click(); });
    // Menu entries 0 to 4 map to company numbers 1 to 5; for example, mnuCompany[0] calls
    // mnuCompany_Click(1).
    for (int i = 0; i < 5; ++i)
        on(m.mnuCompany[i], [&c, i] { c.mnuCompany_Click(i + 1); });
    on(m.mnuOriginalbyDept, [&c] { c.mnuOriginalbyDept_Click(); });
    on(m.mnuSOAByDeptSpecific, [&c] { c.mnuSOAByDeptSpecific_Click(); });
    on(m.mnuSOAByDeptNoCredit, [&c] { c.mnuSOAByDeptNoCredit_Click(); });
    on(m.mnuSOAByDeptAll, [&c] { c.mnuSOAByDeptAll_Click(); });
    on(m.mnuSOAByDeptPackage, [&c] { c.mnuSOAByDeptPackage_Click(); });
    on(m.mnuSOAPackage1, [&c] { c.mnuSOAPackageVisit1_Click(); });
    on(m.mnuSOAPackage2, [&s] { s.PrintSOAPackageFormat2(); });
    on(m.mnuPHIC, [&c] { c.mnuPHIC_Click(); });
    on(m.mnuPHICSummarySplit, [&c] { c.mnuPHICSummarySplit_Click(); });
    on(m.mnuPHICOptions, [&c] { c.mnuPHICOptions_Click(); });
}

} // namespace outpatient
