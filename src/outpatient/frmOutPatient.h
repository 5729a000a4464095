#pragma once

#include "outpatient/outpatient_shell.h"

namespace outpatient {

// The second generation's out-patient workspace, opened while the partition's second version
// is switched on: eleven guarantor slots placed by the partition editor's slots.
class frmOutPatient : public OutPatientShell {
    Q_OBJECT
public:
    explicit frmOutPatient(QWidget* parent = nullptr);
};

} // namespace outpatient
