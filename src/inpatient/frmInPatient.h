#pragma once

#include "inpatient/inpatient_shell.h"

namespace inpatient {

// The second-generation in-patient workspace: the shared shell with six pages and slot 13 as
// the primary account. Its statements run on the shell's statement bar and its reports on the
// shell's Reports menu.
class frmInPatient : public InPatientShell {
    Q_OBJECT
public:
    explicit frmInPatient(QWidget* parent = nullptr);
};

} // namespace inpatient
