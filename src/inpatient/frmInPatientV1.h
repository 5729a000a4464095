#pragma once

#include "inpatient/inpatient_shell.h"

namespace inpatient {

class AcctConfirmationPage;
class ORApprovalSlipPage;
class ReportsMenu;
class PaymentNotices;
struct NoticeInputs;

// The first-generation in-patient workspace: the shared shell with the account confirmation
// and OR approval slip pages, its statement bar and report menu.
class frmInPatientV1 : public InPatientShell {
    Q_OBJECT
public:
    explicit frmInPatientV1(QWidget* parent = nullptr);

    // The refund voucher of the admission (F11 and the Reports menu).
    void mnuRefundVoucher_Click() override;

protected:
    void openOwnPage(int page) override;

private:
    // The payment-request and OR-approval pages' commands (frmInPatientV1_payers.cpp).
    void connectPayerPages();
    NoticeInputs paymentNoticeInputs() const;
    void cmdAppPrint_Click();

    AcctConfirmationPage* m_confirmation;
    ORApprovalSlipPage* m_approvalSlip;

    friend class ReportsMenu;
    PaymentNotices* m_paymentNotices = nullptr;
};

} // namespace inpatient
