#pragma once

#include "inpatient/inpatient_shell.h"

namespace inpatient {

class AcctConfirmationPage;
class ORApprovalSlipPage;
class StatementBar;
class ReportsMenu;
class ClearanceSlip;
class HBPSPrinting;
class PaymentNotices;
struct NoticeInputs;

// The first-generation in-patient workspace: the shared shell with the account confirmation
// and OR approval slip pages, its statement bar, report menu and the account-status commands.
class frmInPatientV1 : public InPatientShell {
    Q_OBJECT
public:
    explicit frmInPatientV1(QWidget* parent = nullptr);

    void CloseOrRecallBill() override;
    void RevokeAdmissionClearance() override;
    void cmdStatementOfAccounts_Click(int index) override;
    // The refund voucher of the admission (F11 and the Reports menu).
    void mnuRefundVoucher_Click() override;

    // The ZUMA close: the balance question, then the discharge procedure.
    bool CloseBill(const QString& strAdmissionNumber, const QString& strDcrDate,
                   const QString& strBillingDate, const QString& HospNum);
    bool Discharge_InPatient(const QString& AdmissionNumber, const QString& HospNum,
                             const QString& dcrDate, const QString& dblHospBill, bool MarkARDate);
    double TotalBill(const QString& AdmissionNumber);
    double HospitalBill(const QString& AdmissionNumber);
    double MedicalFee(const QString& AdmissionNumber);
    void GenerateIPDControlNum();
    bool IsPHClassification(const QString& strPHClassCode);
    void SaveBillingNum(const QString& strPHClassCode);
    void SendSMS();

protected:
    void openOwnPage(int page) override;

private:
    void afterClose();
    // The payment-request and OR-approval pages' commands and the claim-slip box
    // (frmInPatientV1_payers.cpp).
    void connectPayerPages();
    NoticeInputs paymentNoticeInputs() const;
    void cmdAppPrint_Click();
    void chkClaimBillSlip_Click(bool checked);

    AcctConfirmationPage* m_confirmation;
    ORApprovalSlipPage* m_approvalSlip;

    // The statement command bar reads the header, pages and state it prints.
    friend class StatementBar;
    friend class ReportsMenu;
    StatementBar* m_statementBar;
    ClearanceSlip* m_clearanceSlip;
    HBPSPrinting* m_hbpsPrinting;
    PaymentNotices* m_paymentNotices = nullptr;
    // Nothing assigns the classification code; the answer about it is kept and not read.
    QString m_phClassCode;
    bool m_allowBillingNum = false;
};

} // namespace inpatient
