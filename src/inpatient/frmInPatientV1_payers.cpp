#include "inpatient/frmInPatientV1.h"

#include "app/program_state.h"
#include "base/numbers.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/or_approval_slip_page.h"
#include "inpatient/payment_notices.h"
#include "inpatient/payment_request_page.h"
#include "soa/statements.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "workspace/admission_header_panel.h"
#include "workspace/soa_page.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inpatient {

namespace {

QString userName() {
    return app::gCurrentUser ? app::gCurrentUser->employeename() : QString();
}

} // namespace

void frmInPatientV1::connectPayerPages() {
    m_paymentNotices = new PaymentNotices(
        *m_paymentRequest, [this] { return paymentNoticeInputs(); },
        [this](int page) { SelectPage(page); }, this);
    ui::connectGuarded(m_approvalSlip->cmdAppPrint, &QPushButton::clicked, this,
                       [this] { cmdAppPrint_Click(); });
}

NoticeInputs frmInPatientV1::paymentNoticeInputs() const {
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
    in.totalPayment = base::generalNumber(app::gBilling->PaymentsReceived(m_state.AdmissionNumber));
    in.remark = m_account->txtRemark->text();
    in.creditLimit = m_account->txtCreditLimit->text();
    for (int slot = 0; slot < 6; ++slot)
        in.slotCompany[slot] = m_soa->slotBoxes.txtCompany(slot)->text();
    in.hospitalBill = m_paymentRequest->txtHospitalBill->text();
    in.medicalFee = m_paymentRequest->txtMedicalFee->text();
    in.netHospital = m_paymentRequest->txtNetHospital->text();
    in.forDeposit = m_paymentRequest->txtForDeposit->text();
    in.noticeDate = m_paymentRequest->lblNoticeDate->text();
    in.company = app::gCompany;
    in.companyAddress = app::gCompanyAddress;
    in.headBilling = app::gHeadBilling;
    in.userName = userName();
    return in;
}

void frmInPatientV1::cmdAppPrint_Click() {
    ui::ctlGrid& grid = *m_approvalSlip->grdAppSlip;
    const ApprovalSlipInputs in{m_state.AdmissionNumber,
                                grid.GetText(grid.Row(), 1),
                                m_state.PatientFullName,
                                m_header->txtHospNum->text(),
                                app::gCompany,
                                app::gCompanyAddress,
                                userName()};
    soa::ReportSink& sink = soa::serviceSink();
    sink.LoadReport(QDir(app::gReportPath).filePath(QStringLiteral("ORApprovalSlip.rpt")),
                    approvalSlipValues(in));
    sink.ShowReport(false, QStringLiteral("OR Approval Slip"), false, true);
}

} // namespace inpatient
