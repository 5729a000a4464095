#pragma once

#include "inpatient/inpatient_shell.h"

namespace inpatient {

class AcctConfirmationPage;
class ORApprovalSlipPage;

// The first-generation in-patient workspace: the shared shell with the account confirmation
// and OR approval slip pages.
class frmInPatientV1 : public InPatientShell {
    Q_OBJECT
public:
    explicit frmInPatientV1(QWidget* parent = nullptr);

protected:
    void openOwnPage(int page) override;

private:
    // The OR-approval page's print (frmInPatientV1_payers.cpp).
    void connectPayerPages();
    void cmdAppPrint_Click();

    AcctConfirmationPage* m_confirmation;
    ORApprovalSlipPage* m_approvalSlip;
};

} // namespace inpatient
