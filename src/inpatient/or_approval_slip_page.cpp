#include "inpatient/or_approval_slip_page.h"

namespace inpatient {

ORApprovalSlipPage::ORApprovalSlipPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_7"));
}

} // namespace inpatient
