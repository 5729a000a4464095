#pragma once

#include "accounts/transfer_rules.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class BoundGrid;
}

namespace accounts {

// The partition editor: the bill divided among the partition slots' accounts and the primary
// account, which takes the rest. One window serves both generations.
class TransferAccountEditor : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
public:
    TransferAccountEditor(workspace::Generation generation, QWidget* parent);

    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& v) { m_admissionNumber = v; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& v) { m_hospNum = v; }

    void Form_Load();
    // Leaving a slot's account box; false keeps the focus there.
    bool ValidateAccount(int slot);
    // Leaving a slot's hospital share or total box; false when it was refused (the focus goes
    // back to the box).
    bool HospitalShareLeft(int slot);
    bool SlotTotalLeft(int slot);
    void cmdBuild_Click(int slot);
    void cmdAdd_Click(int slot);
    void cmdRemove_Click(int slot);
    void cmdAccountOK_Click();
    void cmdAccountCancel_Click();
    void vkResetPartation_Click();

    const TransferState& state() { return pull(); }

    QLineEdit *txtLastName, *txtFirstName, *txtMiddleName, *txtHospNum, *txtIDNum, *txtAccountNum,
        *txtAdmDate, *txtDischDate, *txtBillingDate, *txtHospBill, *txtProfFee;
    QTabWidget* tabPartition;
    // Names the bill's companies past the first generation's partitions, kept as saved.
    QLabel* lblUnshownCompanies;
    QPushButton *cmdAccountOK, *cmdAccountCancel, *vkResetPartation;
    QMap<int, QLineEdit*> txtAccount, txtCompany, txtHospital, txtPF, txtTotal;
    QMap<int, QPushButton*> cmdBuild, cmdAdd, cmdRemove;
    QMap<int, ui::BoundGrid*> grdDoctors;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* slotBox(int slot, QWidget* parent);
    const TransferState& pull();
    void push();
    void showFees(int slot);
    void loadFees(int slot);
    void openHeader();
    void loadPartition();
    void setAddRemoveEnabled(bool enabled);
    int currentRow(int slot) const;
    void log(const QString& remark);
    bool keepsFocus(const std::optional<Refusal>& refusal, QLineEdit* box);

    workspace::Generation m_generation;
    TransferState m_state;
    QString m_admissionNumber;
    QString m_hospNum;
    bool m_loaded = false;
    bool m_validating = false;
};

class frmTransferAccount : public TransferAccountEditor {
    Q_OBJECT
public:
    explicit frmTransferAccount(QWidget* parent = nullptr)
        : TransferAccountEditor(workspace::Generation::First, parent) {}
};

class frmTransferAccountV2 : public TransferAccountEditor {
    Q_OBJECT
public:
    explicit frmTransferAccountV2(QWidget* parent = nullptr)
        : TransferAccountEditor(workspace::Generation::Second, parent) {}
};

} // namespace accounts
