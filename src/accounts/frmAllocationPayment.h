#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace accounts {

class FieldChecks;

// Posts part of a company's deposit to one admission's receivable ("P"), or an adjustment
// of it ("A"). The caller sets every property, runs Form_Load and shows it modally.
class frmAllocationPayment : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber MEMBER m_admissionNumber)
    Q_PROPERTY(QString HospNum MEMBER m_hospNum)
    Q_PROPERTY(QString AccountNum MEMBER m_accountNum)
    Q_PROPERTY(QString CompanyID READ CompanyID WRITE setCompanyID)
    Q_PROPERTY(QString PxName MEMBER m_pxName)
    Q_PROPERTY(QString AdmDate MEMBER m_admDate)
    Q_PROPERTY(QString Remittance MEMBER m_remittance)
    Q_PROPERTY(QString CheckNum MEMBER m_checkNum)
    Q_PROPERTY(QString DocNum MEMBER m_docNum)
    Q_PROPERTY(QString FormType MEMBER m_formType)
    Q_PROPERTY(QString CollectorID MEMBER m_collectorId)
    Q_PROPERTY(QString PaymentDate MEMBER m_paymentDate)
public:
    explicit frmAllocationPayment(QWidget* parent = nullptr);

    QString CompanyID() const { return m_companyId; }
    void setCompanyID(const QString& id) { m_companyId = id; }

    // Fills the boxes from the properties and the admission's receivable; raises when the
    // bill cannot be read. Showing the window runs it when the caller has not.
    void Form_Load();

    QLabel* lblTitle;
    QLabel* lblSTitle;
    QLineEdit* txtPatientName;
    QLineEdit* txtHospNum;
    QLineEdit* txtIDNum;
    QLineEdit* txtAdmDate;
    QLineEdit* txtAccount[1];
    QLineEdit* txtPaymentCode;
    QLineEdit* txtRemittance;
    QLineEdit* txtHospBill;
    QLineEdit* txtProfFee;
    QLineEdit* txtDocNum;
    QLineEdit* txtCheckNum;
    QLineEdit* txtModeOfPayment;
    QGroupBox* fmeHospital;
    QLineEdit* txtAmount;
    QPushButton* cmdOptions[2];

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool txtAmount_Validate();
    void cmdSave_Click();
    void refuse(const QString& title, const QString& text);

    FieldChecks* m_checks;
    QString m_admissionNumber, m_hospNum, m_accountNum, m_companyId, m_pxName, m_admDate,
        m_remittance, m_checkNum, m_docNum, m_formType, m_collectorId, m_paymentDate;
    QString m_receivable;
    bool m_loaded = false;
};

} // namespace accounts
