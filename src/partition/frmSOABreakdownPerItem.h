/*
 * Declares a modal dialog that splits a bill line by line among paying accounts, holding a
 * hospital-charges grid and a professional-fee grid. The caller sets the admission, hospital
 * number and account through the Qt properties, shows the dialog, and afterwards reads PrintSOA.
 * The public handlers mirror the window's controls, and the private steps carry the load,
 * validation and save of the shares. Two members track the grids' state between those steps:
 * m_sharesAsLoaded keeps a snapshot of the share cells so edits can be detected, and
 * m_loadedAccount records which account those cells belong to.
 */
#pragma once

#include "partition/partition_grids.h"
#include "partition/per_item_accounts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ctlGrid;
}

namespace partition {

class AllocationStore;

// Allocates a bill item by item to one paying account at a time. The caller sets the four
// inputs, shows it modally and reads PrintSOA (and gSOAAccountNum, gSOAAccountName).
class frmSOABreakdownPerItem : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString HospNumber READ HospNumber WRITE setHospNumber)
    Q_PROPERTY(QString AccountNum READ AccountNum WRITE setAccountNum)
    Q_PROPERTY(QString AccountName READ AccountName WRITE setAccountName)
    Q_PROPERTY(bool PrintSOA READ PrintSOA)
    Q_PROPERTY(bool Estimated READ Estimated)

public:
    explicit frmSOABreakdownPerItem(QWidget* parent = nullptr);
    ~frmSOABreakdownPerItem() override;

    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& v) { m_admissionNumber = v; }
    QString HospNumber() const { return m_hospNumber; }
    void setHospNumber(const QString& v) { m_hospNumber = v; }
    QString AccountNum() const { return m_accountNum; }
    void setAccountNum(const QString& v) { m_accountNum = v; }
    QString AccountName() const { return m_accountName; }
    void setAccountName(const QString& v) { m_accountName = v; }
    bool PrintSOA() const { return m_printSOA; }
    // Nothing in this window estimates the PHIC benefit.
    bool Estimated() const { return false; }
    bool isCompanyMultiple(const QString& idNum) const;
    void reject() override;

    void Form_Load();
    void Refresh_Data();
    void SetupGrids();
    void LoadHospitalCharges();
    void LoadProfessionalFees();
    void ComputeTotal();
    void ComputeBalance();
    void ValidateHMO();
    void cboAccount_Click();
    void chkHMO_Click();
    void optOptions_Click(int index);
    void cmdPrint_Click();
    void cmdReset_Click();
    void optOptionsCancel_Click();

    QComboBox* cboAccount;
    QLineEdit* txtAccountNum;
    QLineEdit* HMOAmount;
    QLineEdit* txtPartitionAmount;
    QLineEdit* HMOBalance;
    QCheckBox* chkMultipleCompany;
    QLineEdit* txtPrimaryAccountName;
    QLineEdit* txtPrimaryAccountNum;
    QLineEdit* txtHMOAmount;
    QLineEdit* txtPrimaryHB;
    QLineEdit* txtPrimaryPF;
    QGroupBox* Frame3;
    QLineEdit* txtAccount;
    QLineEdit* txtCompany;
    QLineEdit* txtExcess;
    QLineEdit* txtSecondaryHB;
    QLineEdit* txtSecondaryPF;
    QLineEdit* txtHospitalBill;
    QLineEdit* txtProfFee;
    ui::ctlGrid* grdHospCharges;
    ui::ctlGrid* grdProfFee;
    QCheckBox* chkHMO;
    // An array of one button, so index 0 is the only valid entry.
    QPushButton* optOptions[1];
    QPushButton* cmdPrint;
    QPushButton* cmdReset;
    QPushButton* optOptionsCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void loadAccount();
    void showResolved(const std::optional<ItemAccounts::Resolved>& resolved);
    // Setting cancel to true refuses the cell the cursor is about to enter.
    void grdHospCharges_EnterCell(bool& cancel);
    void grdHospCharges_AfterValidate();
    void grdProfFee_AfterValidate();
    bool SaveAllocation();
    // Save's steps; false when one refused.
    bool saveShares();
    void showAccountInWorkspace();
    AllocationStore store() const;

    ItemAccounts m_accounts;
    QString m_admissionNumber;
    QString m_hospNumber;
    QString m_accountNum;
    QString m_accountName;
    // Starts false, so a dialog closed without asking to print reports false.
    bool m_printSOA = false;
    bool m_loaded = false;
    // Built with the hospital grid's itemHosp::Share column and the fee grid's itemFee::Share
    // column, so its snapshot covers each grid's row count and those share cells only. Until
    // remember() stores a snapshot, changed() reports false.
    SharesAsLoaded m_sharesAsLoaded{{itemHosp::Share}, {itemFee::Share}};
    // The entry of "Account Name(s)" whose shares the grids hold.
    int m_loadedAccount = -1;
};

} // namespace partition
