#pragma once

#include "inpatient/inpatient_shell.h"

namespace inpatient {

// The second-generation in-patient workspace: the shared shell with six pages and slot 13 as
// the primary account. Its statements run on the shell's statement bar; its payment-request
// and report commands say that they are not available.
class frmInPatient : public InPatientShell {
    Q_OBJECT
public:
    explicit frmInPatient(QWidget* parent = nullptr);

    void mnuRefundVoucher_Click() override;
};

} // namespace inpatient
