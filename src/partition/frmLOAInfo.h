/*
 * Declares a dialog for one paying account's letter of authority. Five string properties carry the
 * patient and account identity in. The public widget pointers and handler methods name the form's
 * fields and buttons. showLoa fills the form from a Loa record.
 */
#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QTimeEdit;

namespace partition {

// Forward declared because showLoa only takes it by const reference, so this header needs no
// definition of it.
struct Loa;

// The letter of authority of one of the bill's paying accounts. The caller sets the inputs
// and shows it modally.
class frmLOAInfo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
    Q_PROPERTY(QString AccountName READ AccountName WRITE setAccountName)
    Q_PROPERTY(QString AccountNum READ AccountNum WRITE setAccountNum)

public:
    explicit frmLOAInfo(QWidget* parent = nullptr);

    QString IDNum() const { return m_idNum; }
    // Each setter only stores the value: it emits no signal and touches no widget.
    void setIDNum(const QString& v) { m_idNum = v; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& v) { m_hospNum = v; }
    QString PatientName() const { return m_patientName; }
    void setPatientName(const QString& v) { m_patientName = v; }
    QString AccountName() const { return m_accountName; }
    void setAccountName(const QString& v) { m_accountName = v; }
    QString AccountNum() const { return m_accountNum; }
    void setAccountNum(const QString& v) { m_accountNum = v; }

    void Form_Load();
    void ClearAll();
    void LoadInfo();
    void cboAccount_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    QLineEdit* txtHospNum;
    QLineEdit* txtIDNum;
    QLineEdit* txtPatientName;
    QComboBox* cboAccount;
    QLineEdit* txtAccountNum;
    QLineEdit* txtApprovalNum;
    QLineEdit* txtControlNum;
    QDateEdit* dtpDateInformed;
    QTimeEdit* dtpTimeInformed;
    QLineEdit* txtReceiver;
    QDateEdit* dtpDateReceived;
    QTimeEdit* dtpTimeReceived;
    QLineEdit* txtLOAAmount;
    // Two status radio buttons, addressed by index 0 and 1.
    QRadioButton* optStatus[2];
    QLineEdit* txtRemarks;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLoa(const Loa& loa);

    // Backing fields for the five Q_PROPERTY accessors above; each is an empty QString until the
    // caller sets it.
    QString m_idNum, m_hospNum, m_patientName, m_accountName, m_accountNum;
    // First-show flag, false on construction.
    bool m_loaded = false;
};

} // namespace partition
