#pragma once

#include "inpatient/inpatient_shell.h"

namespace inpatient {

// The second-generation in-patient workspace: the shared shell with six pages and slot 13 as
// the primary account. Its statement, payment-request and report commands say that they are
// not available.
class frmInPatient : public InPatientShell {
    Q_OBJECT
public:
    explicit frmInPatient(QWidget* parent = nullptr);

    void cmdStatementOfAccounts_Click(int index) override;
    void mnuRefundVoucher_Click() override;
};

} // namespace inpatient
