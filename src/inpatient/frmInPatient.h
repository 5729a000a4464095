#pragma once

#include "inpatient/inpatient_shell.h"

namespace inpatient {

// The second-generation in-patient workspace: the shared shell with six pages and slot 13 as
// the primary account. Its account-status, statement and report commands say that they are
// not available; page 4's own buttons work.
class frmInPatient : public InPatientShell {
    Q_OBJECT
public:
    explicit frmInPatient(QWidget* parent = nullptr);

    void CloseOrRecallBill() override;
    void RevokeAdmissionClearance() override;
    void cmdStatementOfAccounts_Click(int index) override;
    void mnuRefundVoucher_Click() override;
};

} // namespace inpatient
