/*
 * Declares the dialog that partitions a bill per paying account. The admission, hospital and
 * account identity come in as properties, and PrintSOA is read back. Public widget pointers and
 * _Click handlers mirror the form. Private helpers split loading an account, checking shares,
 * saving, and reaching the calling workspace's payer slots.
 */
#pragma once

#include "partition/partition_grids.h"
#include "workspace/workspace_kind.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ctlGrid;
}
namespace workspace {
class GuarantorSlots;
}

namespace partition {

class AccountCheck;
// Forward declared; store() returns it by value, and only the source file needs its definition.
class AllocationStore;

// Splits a bill line by line for one paying account at a time. The caller sets the inputs,
// shows it modally and reads PrintSOA (and gSOAAccountNum, gSOAAccountName) afterwards.
class frmSOABreakDownPartition : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString HospNumber READ HospNumber WRITE setHospNumber)
    Q_PROPERTY(QString AccountNum READ AccountNum WRITE setAccountNum)
    Q_PROPERTY(QString AccountName READ AccountName WRITE setAccountName)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(bool PrintSOA READ PrintSOA)

public:
    explicit frmSOABreakDownPartition(QWidget* parent = nullptr);
    // Declared here and defaulted in the source file.
    ~frmSOABreakDownPartition() override;

    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& value) { m_admissionNumber = value; }
    QString HospNumber() const { return m_hospNumber; }
    void setHospNumber(const QString& value) { m_hospNumber = value; }
    QString AccountNum() const { return m_accountNum; }
    void setAccountNum(const QString& value) { m_accountNum = value; }
    QString AccountName() const { return m_accountName; }
    void setAccountName(const QString& value) { m_accountName = value; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& value) { m_hospNum = value; }
    bool PrintSOA() const { return m_printSOA; }
    // The window's close box too: nothing is printed.
    void reject() override;

    // Runs when the dialog first shows.
    void Form_Load();
    void Refresh_Data();
    void ValidateHMO();
    void ComputeBalance();
    void ComputeTotal();
    void ComputeTotalPersonal();
    // Asks the store about the given admission, not the one the dialog holds.
    bool isCompanyMultiple(const QString& admissionNumber);

    void cboAccount_Click();
    void chkHMO_Click();
    void chkMultipleCompany_Click();
    void cmdBuild_Click();
    void txtAccount_Validate();
    void optOptions_Click(int index);
    void cmdPrint_Click();
    void cmdReset_Click();
    void optOptionsCancel_Click();

    QComboBox* cboAccount;
    QLineEdit* txtAccountNum;
    // Head total of the HMO amount; ComputeBalance reads it, and it is kept apart from the primary
    // frame's txtHMOAmount.
    QLineEdit* HMOAmount;
    QLineEdit* txtPartitionAmount;
    QLineEdit* HMOBalance;
    QCheckBox* chkMultipleCompany;
    QLineEdit* txtPrimaryAccountName;
    QLineEdit* txtPrimaryAccountNum;
    QLineEdit* txtHMOAmount;
    QLineEdit* txtPrimaryHB;
    QLineEdit* txtPrimaryPF;
    // The secondary-account frame, enabled and disabled through the multiple-company check.
    QGroupBox* Frame3;
    QLineEdit* txtAccount;
    QPushButton* cmdBuild;
    QLineEdit* txtCompany;
    QLineEdit* txtExcess;
    QLineEdit* txtSecondaryHB;
    QLineEdit* txtSecondaryPF;
    QLineEdit* txtHospitalBill;
    QLineEdit* txtProfFee;
    ui::ctlGrid* grdHospCharges;
    ui::ctlGrid* grdProfFee;
    QCheckBox* chkHMO;
    // A one-element array: index 0 is Save, and Close is optOptionsCancel.
    QPushButton* optOptions[1];
    QPushButton* cmdPrint;
    QPushButton* cmdReset;
    QPushButton* optOptionsCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void connectHandlers();
    workspace::WorkspaceKind callingKind() const;
    workspace::GuarantorSlots& callingSlots() const;
    void showChosenAccount(bool openingOnly);
    void loadAccount();
    void LoadHospCharges();
    void LoadProfessionalFees();
    void grdHospCharges_EnterCell(bool& cancel);
    void grdHospCharges_AfterValidate();
    void grdProfFee_AfterValidate();
    bool applyAll(ui::ctlGrid& grid, int shareCol, bool ticked);
    bool CheckHospitalAllocation();
    bool CheckProfessionalFeeAllocation();
    bool checkAllocation(ui::ctlGrid& grid, int shareCol, int itemCol);
    bool saveAllocation();
    // Save's steps; false when one refused.
    bool saveShares();
    void showAccountInWorkspace();
    AllocationStore store() const;

    // Created in connectHandlers with the dialog as parent, so Qt owns it.
    AccountCheck* m_accountCheck = nullptr;

    QString m_admissionNumber;
    // Passed to the multiple-company check; m_hospNum below is the value used for the
    // personal-account test.
    QString m_hospNumber;
    QString m_accountNum;
    QString m_accountName;
    QString m_hospNum;
    // Cleared on each Form_Load.
    bool m_printSOA = false;
    bool m_loaded = false;
    // Holds each grid's share column as last loaded, so a change of account can tell whether
    // shares were edited.
    SharesAsLoaded m_sharesAsLoaded{{hosp::Share}, {fee::Share}};
    // The entry of "Account Name(s)" whose shares the grids hold.
    int m_loadedAccount = -1;
    // Set by the account check's callback whatever its outcome.
    bool m_accountValidated = false;
};

} // namespace partition
