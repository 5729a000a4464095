#pragma once

#include "inpatient/inpatient_shell.h"

namespace inpatient {

class AcctConfirmationPage;
class ORApprovalSlipPage;
class StatementBar;
class ReportsMenu;
class PaymentNotices;
struct NoticeInputs;

// The first-generation in-patient workspace: the shared shell with the account confirmation
// and OR approval slip pages, its statement bar and report menu.
class frmInPatientV1 : public InPatientShell {
    Q_OBJECT
public:
    explicit frmInPatientV1(QWidget* parent = nullptr);

    void cmdStatementOfAccounts_Click(int index) override;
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

    // The statement command bar reads the header, pages and state it prints.
    friend class StatementBar;
    friend class ReportsMenu;
    StatementBar* m_statementBar;
    PaymentNotices* m_paymentNotices = nullptr;
};

} // namespace inpatient
