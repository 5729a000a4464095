#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class BoundGrid;
}

namespace accounts {

// Moves one of the patient's visit bills onto the admission's bill. One shared modeless
// window; an opening for another admission or patient starts it again.
class frmConsolidation : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
public:
    explicit frmConsolidation(QWidget* parent = nullptr);
    ~frmConsolidation() override;

    static frmConsolidation* sharedInstance(QWidget* parent);

    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& number);
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& hospNum);

    // False (after saying so) when the admission cannot be opened.
    bool Form_Load();
    void cmdSearch_Click();
    void cmdConsolidate_Click();

    QLabel* lblSTitle;
    QLineEdit* txtHospNum;
    QLineEdit* txtIDNum;
    QLineEdit* txtLastName;
    QLineEdit* txtFirstName;
    QLineEdit* txtMiddleName;
    QLineEdit* txtAge;
    QLineEdit* txtBirthDate;
    QRadioButton* optSex[2];
    QLineEdit* txtAdmDate;
    QLineEdit* txtDcrDate;
    QLineEdit* txtBillingDate;
    QLineEdit* txtCompany;
    QLineEdit* txtHospitalBill;
    QLineEdit* txtMedicalFee;
    QLineEdit* txtTotalBill;
    QLineEdit* txtOPDID;
    QPushButton* cmdSearch;
    QLineEdit* txtOPDAdmDate;
    QLineEdit* txtOPDDcrDate;
    QLineEdit* txtOPDBillingDate;
    QLineEdit* txtOPDCompany;
    QLineEdit* txtTotalHospbill;
    QLineEdit* txtOPDHospitalBill;
    QLineEdit* txtOPDMedicalFee;
    QLineEdit* txtOPDTotalBill;
    ui::BoundGrid* grdList;
    QPushButton* cmdOptions[2];

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload();
    void DisplayPatientInfo();
    void clearVisit();

    QString m_admissionNumber;
    QString m_hospNum;
    bool m_loaded = false;
    // What the consolidation joins, captured together at the load and the search.
    QString m_admission, m_patient, m_visit;
};

} // namespace accounts
