#pragma once

#include "accounts/promissory_rules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace ui {
class ctlGrid;
}

namespace accounts {

// The promissory note of a bill: the amount due worked out from the bill, the maker and up to
// four co-makers, the payment schedule, collateral and terms; saved and printed with the
// doctors' note.
class frmPromisory : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString dcrDate READ dcrDate WRITE setDcrDate)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
    Q_PROPERTY(QString Address READ Address WRITE setAddress)
    Q_PROPERTY(QString TelNum READ TelNum WRITE setTelNum)
    Q_PROPERTY(QString ConfinementDate READ ConfinementDate WRITE setConfinementDate)
public:
    explicit frmPromisory(QWidget* parent = nullptr);

    QString AdmissionNumber() const { return m_form.admissionNumber; }
    void setAdmissionNumber(const QString& v) { m_form.admissionNumber = v; }
    QString HospNum() const { return m_form.hospNum; }
    void setHospNum(const QString& v) { m_form.hospNum = v; }
    QString dcrDate() const { return m_form.dcrDate; }
    void setDcrDate(const QString& v) { m_form.dcrDate = v; }
    QString PatientName() const { return m_form.patientName; }
    void setPatientName(const QString& v) { m_form.patientName = v; }
    QString Address() const { return m_form.address; }
    void setAddress(const QString& v) { m_form.address = v; }
    QString TelNum() const { return m_form.telNum; }
    void setTelNum(const QString& v) { m_form.telNum = v; }
    QString ConfinementDate() const { return m_form.confinementDate; }
    void setConfinementDate(const QString& v) { m_form.confinementDate = v; }

    void Form_Load();
    bool UpdatePromisory();
    void cmdSavePrint_Click();
    void cmdReprint_Click();
    void grdMaker_Browse();
    // The form as the boxes hold it.
    NoteForm form() const;

    QLineEdit* txtPN;
    QLineEdit* txtPNBIR;
    QDateEdit* dtpDueDate;
    QDateEdit* dtpNoticeDate;
    QDateEdit* txtSDate[7];
    QTextEdit* txtRemarks;
    QLineEdit* txtARBalance;
    QLineEdit* txtTotal;
    QLineEdit* txtPF;
    QLineEdit* txtAmount;
    QLineEdit* txtInterestRate;
    QLineEdit* txtDeduction;
    QLineEdit* txtLOA;
    QLineEdit* txtCreditCard;
    QLineEdit* txtMBF;
    QLineEdit* txtGuarantee[4];
    QLineEdit* txtGuaranteeTotal;
    QLineEdit* txtApprovedBy;
    QLineEdit* txtAdmitting;
    QLineEdit* txtBilling;
    QLineEdit* txtAR;
    QLabel* lblAdmitting;
    QLabel* lblBilling;
    QLabel* lblAR;
    QLineEdit* txtCollateral;
    QLineEdit* txtTermofPayment;
    QLineEdit* txtAdd[6];
    QLineEdit* txtAddVal[6];
    QLineEdit* txtDescription[7];
    QLineEdit* txtSAmount[7];
    QCheckBox* chkTCT;
    QCheckBox* chkRCM;
    QCheckBox* chkCHM;
    QCheckBox* chkPostDated;
    QCheckBox* chkOthers;
    QGroupBox* fraToxa;
    QGroupBox* fraDeductions;
    QGroupBox* fraGuarantees;
    QGroupBox* fraAdditional;
    ui::ctlGrid* grdMaker;
    QComboBox* cboMD;
    QPushButton* cmdOptions[3];

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAmount(NoteAmounts::Box box, const QString& text);
    void LoadPromissoryNote();
    void InitializeMakerGrid();
    void LoadPFDoctors();
    // Name, address, telephone, relationship, employer's name, address, telephone, remarks.
    QStringList LoadCoMakerDetails(const QString& code);
    bool SearchCoMaker(const QString& text, QString& code, QString& description);
    // An invalid Amount Due or an empty PN number holds the focus; true when one does.
    bool heldByAField();
    // The first typed amount box whose text the save refuses; null when none.
    QLineEdit* refusedAmountBox() const;
    void printNotes(const QString& mark);

    NoteForm m_form;
    NoteAmounts m_amounts;
    QLineEdit* m_amountBoxes[NoteAmounts::BoxCount] = {};
    bool m_loaded = false;
    bool m_newNote = false;
};

} // namespace accounts
