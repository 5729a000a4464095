#pragma once

#include <QWidget>

namespace ui {
class TallyGrid;
}

namespace inpatient {

// Page 7 "OR Approval Slip": the scheduled operations and their approval slips.
class ORApprovalSlipPage : public QWidget {
    Q_OBJECT
public:
    explicit ORApprovalSlipPage(QWidget* parent = nullptr);

    void InitializeApprovalGrid();
    // Header row, then one row per scheduled operation in the order the server returns them;
    // one empty row when there is none.
    void LoadScheduleOperation(const QString& admissionNumber);

    ui::TallyGrid* grdAppSlip;
};

} // namespace inpatient
