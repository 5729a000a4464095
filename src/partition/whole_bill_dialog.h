#pragma once

#include "partition/hmo_allocation_store.h"
#include "partition/partition_grids.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ui {
class ctlGrid;
}

namespace partition {

class AccountCheck;

// A line edit under its window name, read-only unless asked.
QLineEdit* box(QWidget* parent, const char* name, bool readOnly = true);
// A box of an amount, never narrower than a seven-figure amount needs.
QLineEdit* amountBox(QWidget* parent, const char* name, bool readOnly = true);

// "TOTAL:", "HB:" and "PF:" boxes in a row, as the account frames show them.
QWidget* totalsRow(QWidget* parent, QLineEdit* total, QLineEdit* hb, QLineEdit* pf,
                   const QString& totalLabel = QStringLiteral("TOTAL:"));

// The line saves of a whole-bill allocation: every hospital line with a revenue id, then every
// fee line with a revenue id and an amount, each with `accounts` appended.
QVector<HmoAllocationStore::Call> wholeBillLineCalls(const ui::ctlGrid& hospital,
                                                     const ui::ctlGrid& fees, const QString& idNum,
                                                     const GridLayout& layout, bool stripMarks,
                                                     const QVariantList& accounts = {});

// What the partition dialogs that save the whole bill at once (a primary account's share per
// line and one secondary account) have in common: the inputs, the account frames, the two
// grids and their loading. The caller sets the four inputs and shows it modally.
class WholeBillDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString HospNumber READ HospNumber WRITE setHospNumber)
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString AccountNum READ AccountNum WRITE setAccountNum)
    Q_PROPERTY(QString AccountName READ AccountName WRITE setAccountName)
    Q_PROPERTY(bool PrintSOA READ PrintSOA)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)

public:
    QString HospNumber() const { return m_hospNumber; }
    void setHospNumber(const QString& value) { m_hospNumber = value; }
    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& value) { m_admissionNumber = value; }
    QString AccountNum() const { return m_accountNum; }
    void setAccountNum(const QString& value) { m_accountNum = value; }
    QString AccountName() const { return m_accountName; }
    void setAccountName(const QString& value) { m_accountName = value; }
    bool PrintSOA() const { return m_printSOA; }
    // Stored only; reads back empty.
    QString HospNum() const { return QString(); }
    void setHospNum(const QString& value) { m_hospNum = value; }

    void Refresh_Data();
    virtual void ComputeTotal() = 0;
    // Cancel and the close box: a share not saved is dropped only when the clerk agrees.
    void reject() override;
    // The shares shown as the other account's, the primary keeping the rest of the bill.
    void ComputeTotalPersonal();

    QCheckBox* chkMultipleCompany;
    QLineEdit* txtPrimaryAccountName;
    QLineEdit* txtPrimaryAccountNum;
    QLineEdit* txtHMOAmount;
    QLineEdit* txtPrimaryHB;
    QLineEdit* txtPrimaryPF;
    QGroupBox* Frame3;
    QLineEdit* txtAccount;
    QPushButton* cmdBuild;
    QLineEdit* txtCompany;
    QLineEdit* txtExcess;
    QLineEdit* txtSecondaryHB;
    QLineEdit* txtSecondaryPF;
    QGroupBox* fraBalance;
    QLineEdit* txtHospitalBill;
    QLineEdit* txtProfFee;
    ui::ctlGrid* grdHospCharges;
    ui::ctlGrid* grdProfFee;
    AccountCheck* accountCheck;

protected:
    WholeBillDialog(const QString& name, const GridLayout& layout, const QString& balanceTitle,
                    QWidget* parent);
    // Lays the window out: `primaryExtra` and `secondaryExtra` go under the account frames'
    // totals, `frames` beside them, `buttons` at the bottom.
    void layOut(QWidget* primaryExtra, QWidget* secondaryExtra, QWidget* frames, QLayout* buttons);

    virtual void Form_Load() = 0;
    // The primary account is the patient's own (or none): no share can be typed.
    virtual bool personalPrimary() const = 0;

    void showEvent(QShowEvent* event) override;
    HmoAllocationStore store() const;

    const GridLayout m_layout;
    QString m_hospNumber;
    QString m_admissionNumber;
    QString m_accountNum;
    QString m_accountName;
    QString m_hospNum;
    bool m_printSOA = false;

private:
    // A share typed: the line's excess, then the totals.
    void hospitalEdited();
    void feeEdited();

    bool m_loaded = false;
    SharesAsLoaded m_sharesAsLoaded{m_layout.hospitalShareCols(), m_layout.feeShareCols()};
};

} // namespace partition
