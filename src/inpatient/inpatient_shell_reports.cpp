/*
 * Supplies report windows and payment notices with the loaded admission's data. The refund voucher
 * opens modeless with the header numbers, the account tag and the total bill.
 * connectPaymentNotices creates a PaymentNotices object owned by the window. That object pulls a
 * fresh NoticeInputs through a callback to paymentNoticeInputs and can switch pages through
 * SelectPage. paymentNoticeInputs gathers m_state values, header and page text, stored statement
 * payers, stored payment-request amounts and program-wide company data.
 */
#include "inpatient/inpatient_shell.h"

#include "app/program_state.h"
#include "app/window_opener.h"
#include "base/numbers.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/payment_notices.h"
#include "inpatient/payment_request_page.h"
#include "workspace/admission_header_panel.h"
#include "workspace/soa_page.h"

#include <QLabel>
#include <QLineEdit>

namespace inpatient {

// AccountNum is taken from the account box's Tag property, not from its text.
void InPatientShell::mnuRefundVoucher_Click() {
    workspace::openBillWindow(QStringLiteral("frmRefundVoucher"), this,
                              {{"IDNum", m_header->txtIDNum->text().trimmed()},
                               {"HospNum", m_header->txtHospNum->text().trimmed()},
                               {"AccountNum", m_header->txtAccount->property("Tag")},
                               {"HospitalBill", app::gBilling->TotalBill(m_state.AdmissionNumber)}},
                              app::Showing::Modeless);
}

void InPatientShell::connectPaymentNotices() {
    // Not kept in a member, because the window parent owns the object and deletes it with the
    // window.
    new PaymentNotices(
        *m_paymentRequest, [this] { return paymentNoticeInputs(); },
        [this](int page) { SelectPage(page); }, this);
}

NoticeInputs InPatientShell::paymentNoticeInputs() const {
    NoticeInputs in;
    in.idNum = m_state.AdmissionNumber;
    in.patientName = m_state.PatientFullName;
    in.hospNum = m_state.HospNum;
    in.hospNumBox = m_header->txtHospNum->text();
    in.room = m_header->txtRoom->text();
    in.admDate = m_header->txtAdmDate->text();
    in.attendingDrBox = m_header->txtAttendingDr->text();
    in.lastNameBox = m_header->txtPatientName[0]->text();
    in.sex = m_state.PatientSex;
    // Received payments are passed as text formatted by generalNumber.
    in.totalPayment = base::generalNumber(app::gBilling->PaymentsReceived(m_state.AdmissionNumber));
    in.remark = m_account->txtRemark->text();
    in.creditLimit = m_account->txtCreditLimit->text();
    in.payersKeepTrailingBlanks = m_settings.noticePayersKeepTrailingBlanks;
    // One company per stored statement payer, in stored order, read from the stored statement
    // rather than from the boxes on screen.
    for (const workspace::StoredStatement::Slot& payer : m_soa->storedStatement().payers)
        in.slotCompanies << payer.company;
    // Bill, fee and net amounts come from storage, while the deposit and notice date come from the
    // page as typed.
    const PaymentRequestAmounts stored = storedPaymentRequestAmounts(m_state.AdmissionNumber);
    in.hospitalBill = stored.hospitalBill;
    in.medicalFee = stored.medicalFee;
    in.netHospital = stored.netHospital;
    in.forDeposit = m_paymentRequest->txtForDeposit->text();
    in.noticeDate = m_paymentRequest->lblNoticeDate->text();
    in.company = app::gCompany;
    in.companyAddress = app::gCompanyAddress;
    in.headBilling = app::gHeadBilling;
    // The user name is empty when no current user is set.
    in.userName = app::gCurrentUser ? app::gCurrentUser->employeename() : QString();
    return in;
}

} // namespace inpatient
