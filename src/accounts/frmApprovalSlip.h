#pragma once

#include <QDialog>

class QPushButton;

namespace ui {
class ctlGrid;
}

namespace inpatient {
class ScheduledOperationFrame;
}

namespace accounts {

// The scheduled operations of one admission; prints the chosen one's approval slip. One
// window at a time: opening it again hands back the open one.
class frmApprovalSlip : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
public:
    static frmApprovalSlip* sharedInstance(QWidget* parent);
    explicit frmApprovalSlip(QWidget* parent = nullptr);

    // A different admission reloads the list.
    void setIDNum(const QString& idNum);
    QString IDNum() const { return m_idNum; }
    void cmdPrint_Click();

    ui::ctlGrid* grdAppSlip;
    inpatient::ScheduledOperationFrame* fraOperation;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

private:
    void load();

    QString m_idNum;
    QString m_patientName;
    QString m_hospNum;
    bool m_loaded = false;
};

// The hospital number and "Last, First Middle" of an admission or visit; empty when none.
struct AdmissionPatient {
    QString hospNum;
    QString name;
};
AdmissionPatient admissionPatient(const QString& idNum);

} // namespace accounts
