#pragma once

#include <QGroupBox>
#include <QString>
#include <QVariantList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace ui {
class ctlGrid;
}

namespace inpatient {

// The approval-slip grid of the scheduled operations, shared by the windows that print the
// slips: 9 columns, headers in row 0 of columns 1-8, those columns locked.
void InitializeApprovalGrid(ui::ctlGrid& grid);
// One row per scheduled operation in the order the server returns them; one blank row when
// there is none. The current row stays where it was, within the rows now there.
void LoadScheduleOperation(ui::ctlGrid& grid, const QString& admissionNumber);

// What the slip of the grid's current row prints.
struct ApprovalSlipInputs {
    QString idNum;
    QString transNum; // column 1 of the current row
    QString patientName;
    QString hospNumBox;
    QString company;
    QString companyAddress;
    QString userName;
};
QVariantList approvalSlipValues(const ApprovalSlipInputs& in);

// "Scheduled Operation": the description and schedule date of the grid row entered.
class ScheduledOperationFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit ScheduledOperationFrame(QWidget* parent = nullptr);
    void showRow(ui::ctlGrid& grid);

    QLineEdit* txtProcedure;
    QLineEdit* txtSchedDate;
};

// Page 7 "OR Approval Slip": the scheduled operations and their approval slips.
class ORApprovalSlipPage : public QWidget {
    Q_OBJECT
public:
    explicit ORApprovalSlipPage(QWidget* parent = nullptr);

    void InitializeApprovalGrid();
    void LoadScheduleOperation(const QString& admissionNumber);
    // Shows the current row's operation in the boxes.
    void grdAppSlip_BeforeCellEnter();

    ui::ctlGrid* grdAppSlip;
    QLineEdit* txtProcedure;
    QLineEdit* txtSchedDate;
    QPushButton* cmdAppPrint;

private:
    ScheduledOperationFrame* m_operation;
};

} // namespace inpatient
