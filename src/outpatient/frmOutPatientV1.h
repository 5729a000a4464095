#pragma once

#include "outpatient/outpatient_shell.h"

namespace outpatient {

// The first generation's out-patient workspace.
class frmOutPatientV1 : public OutPatientShell {
    Q_OBJECT
public:
    explicit frmOutPatientV1(QWidget* parent = nullptr);
};

} // namespace outpatient
