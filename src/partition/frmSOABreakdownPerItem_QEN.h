#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class ctlGrid;
}

namespace partition {

// The patient's own (PERSONAL) share of a bill, item by item. The caller sets the four inputs,
// shows it modally and reads PrintSOA and Estimated.
class frmSOABreakdownPerItem_QEN : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString HospNumber READ HospNumber WRITE setHospNumber)
    Q_PROPERTY(QString AccountNum READ AccountNum WRITE setAccountNum)
    Q_PROPERTY(QString AccountName READ AccountName WRITE setAccountName)
    Q_PROPERTY(bool PrintSOA READ PrintSOA)
    Q_PROPERTY(bool Estimated READ Estimated)

public:
    explicit frmSOABreakdownPerItem_QEN(QWidget* parent = nullptr);

    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& v) { m_admissionNumber = v; }
    QString HospNumber() const { return m_hospNumber; }
    void setHospNumber(const QString& v) { m_hospNumber = v; }
    QString AccountNum() const { return m_accountNum; }
    void setAccountNum(const QString& v) { m_accountNum = v; }
    QString AccountName() const { return m_accountName; }
    void setAccountName(const QString& v) { m_accountName = v; }
    bool PrintSOA() const { return m_printSOA; }
    bool Estimated() const { return false; }

    void Form_Load();
    void Refresh_Data();
    void ComputeTotalPersonal();
    void optOptions_Click(int index);

    QLineEdit* txtPrimaryAccountNum;
    QLineEdit* txtPrimaryAccountName;
    QLineEdit* txtPrimaryHB;
    QLineEdit* txtPrimaryPF;
    QLineEdit* txtHMOAmount;
    ui::ctlGrid* grdHospCharges;
    ui::ctlGrid* grdProfFee;
    QPushButton* optOptions[1];

protected:
    void showEvent(QShowEvent* event) override;

private:
    void grdHospCharges_EnterCell(bool& cancel);
    // Every line in one transaction; false (and nothing kept) when one fails.
    bool saveItems();

    QString m_admissionNumber, m_hospNumber, m_accountNum, m_accountName;
    bool m_printSOA = false;
    bool m_loaded = false;
};

} // namespace partition
