#pragma once

#include "accounts/refund_store.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace accounts {

class FieldChecks;

// The refund voucher of an admission or visit: a new voucher of one of nine types, posted as
// its bill lines and printed, or a saved one found by its number and printed again. One shared
// modeless window; every opening starts afresh, and another IDNum set on the open window opens
// it again for that bill.
class frmRefundVoucher : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString AccountNum READ AccountNum WRITE setAccountNum)
    Q_PROPERTY(double HospitalBill READ HospitalBill WRITE setHospitalBill)
public:
    explicit frmRefundVoucher(QWidget* parent = nullptr);
    ~frmRefundVoucher() override;

    // The open window, brought forward, or a new one.
    static frmRefundVoucher* sharedInstance(QWidget* parent);

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& idNum);
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& hospNum) { m_hospNum = hospNum; }
    QString AccountNum() const { return m_accountNum; }
    void setAccountNum(const QString& accountNum) { m_accountNum = accountNum; }
    double HospitalBill() const { return m_hospitalBill; }
    void setHospitalBill(double amount) { m_hospitalBill = amount; }

    // Saves the voucher through the save procedure; on failure says so and answers false.
    bool SaveRefundVoucher(const RefundVoucher& voucher);

    // The opening steps; they run when the window is first shown.
    void Form_Load();

    QLabel* lblInstruction;
    QLineEdit* txtRvNum;
    QPushButton* cmdSearch;
    QLabel* lblExcess;
    QLineEdit* txtAmount;
    QGroupBox* frameRefundType;
    QRadioButton* optRefundType[kRefundOptionCount];
    QLineEdit* txtSpecification;
    QGroupBox* frameDoctor;
    QLineEdit* txtDoctor;
    QPushButton* cmdDoctorHelp;
    QLabel* lblDoctor;
    QLineEdit* txtPayment;
    QLineEdit* txtWithHoldingTax;
    QLineEdit* txtRecipient;
    QLineEdit* txtRelationship;
    QPushButton* cmdNew;
    QPushButton* cmdIssue;
    QPushButton* cmdExit;

    // The refund type and whether a new voucher is being prepared.
    QString refundType() const { return m_type; }
    bool newVoucherMode() const { return m_newMode; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Saves the voucher; the refusal in the clerk's words, nothing when saved. Raises what
    // makes the whole issue run again.
    std::optional<QString> saveRefusal(const RefundVoucher& voucher);
    void optRefundType_Click(int index);
    void cmdNew_Click();
    void cmdSearch_Click();
    void cmdDoctorHelp_Click();
    void cmdIssue_Click();
    bool txtAmount_Validate();
    bool txtPayment_Validate();
    bool txtWithHoldingTax_Validate();
    void selectOption(int index);
    void endCommand();
    void printAndClose(const QString& printedIdNum);

    FieldChecks* m_checks;
    QString m_idNum, m_hospNum, m_accountNum;
    double m_hospitalBill = 0;
    bool m_loaded = false;
    // The window's state.
    QString m_type;
    bool m_newMode = false;
    QString m_workingHospNum, m_workingAccount;
    std::optional<FoundVoucher> m_found;
    // The remembered doctor pick.
    QString m_pickCode, m_pickName, m_pickPayment, m_pickTax;
};

} // namespace accounts
