#pragma once

#include <QWidget>

namespace inpatient {

// Page 7 "OR Approval Slip": the scheduled operations and their approval slips.
class ORApprovalSlipPage : public QWidget {
    Q_OBJECT
public:
    explicit ORApprovalSlipPage(QWidget* parent = nullptr);
};

} // namespace inpatient
