#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class ctlGrid;
}

namespace notices {

// Stands in for an out-patient statement while departments still hold requests for the
// visit: lists them per department and prints the list. Writes nothing.
class frmOPDPendingRequest : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
public:
    explicit frmOPDPendingRequest(QWidget* parent = nullptr);

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& idNum) { m_idNum = idNum; }
    QString PatientName() const { return m_patientName; }
    void setPatientName(const QString& name) { m_patientName = name; }

    void InitializeGrid();
    void LoadGridData();
    void cmdView_Click();

    QLabel* lblMessage;
    QGroupBox* fraDept;
    ui::ctlGrid* grdPendingCharges;
    QPushButton* cmdView;
    QPushButton* cmdFileValue;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    QString m_idNum;
    QString m_patientName;
    bool m_loaded = false;
};

} // namespace notices
