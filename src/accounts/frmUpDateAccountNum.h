#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace accounts {

// Changes the account that pays an admission or visit: a company, or the patient's own
// (PERSONAL) account under the hospital number.
class frmUpDateAccountNum : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
public:
    explicit frmUpDateAccountNum(QWidget* parent = nullptr);

    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& hospNum) { m_hospNum = hospNum; }
    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& number) { m_admissionNumber = number; }

    void Form_Load();
    // Checks the code in txtAccount(0); false (boxes emptied, Save off) when it is unknown.
    bool validateAccount();
    void cmdBuild_Click();
    void cmdPersonal_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    QLineEdit* txtPatientName[3];
    QLineEdit* txtAddress[4]; // index 2 is not used
    QLineEdit* txtZipCode;
    QLineEdit* txtGuarantor[5];
    QLineEdit* txtRoom;
    QLineEdit* txtIDNum;
    QLineEdit* txtCompany;
    QLineEdit* txtAdmDate;
    QLineEdit* txtDcrDate;
    QLineEdit* txtHospNum;
    QLineEdit* txtAccountNum;
    QLineEdit* txtAccountType;
    QLineEdit* txtAccount[2];
    QPushButton* cmdBuild2;
    QPushButton* cmdPersonal;
    QPushButton* optOptions[2];

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDates(const QDateTime& admitted, const QDateTime& discharged);
    void showPatientMaster();
    void setAccountBoxes(const QString& code, const QString& name);

    QString m_hospNum;
    QString m_admissionNumber;
    bool m_loaded = false;
    bool m_closed = false;
    bool m_validating = false;
    // The code last found valid; a different one is checked again before a save.
    QString m_validCode;
};

} // namespace accounts
