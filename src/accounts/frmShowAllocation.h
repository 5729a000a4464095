#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace ui {
class BoundGrid;
}

namespace accounts {

// The company deposits found by OR number and the patients of the chosen deposit's account;
// Select opens the posting of one deposit to one patient. The same in both modes.
class frmShowAllocation : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString FormType READ FormType WRITE setFormType)
public:
    explicit frmShowAllocation(QWidget* parent = nullptr);

    QString FormType() const { return m_formType; }
    void setFormType(const QString& type) { m_formType = type; }

    // The payment search with the OR # typed.
    void LoadData();
    // What runs as the window is first shown and after each posting window.
    void Form_Activate();

    QLabel* lblTitle;
    QLabel* lblSTitle;
    QLineEdit* txtORNum;
    QPushButton* cmdFind[2];
    QTreeWidget* lvwLookUp;
    QComboBox* cboSearch;
    QLineEdit* txtLastName;
    ui::BoundGrid* lvwPatients;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeColumns(const QString& kind);
    void LoadAllocatedPatients(const QString& account);
    bool GetSelectedPayment();
    bool GetSelectedPatient();
    void choosePayment();
    void emptyPatientCells();
    void cmdFindPayments_Click();
    void cmdFindPatients_Click();
    void cmdSelect_Click();
    // Enter's Tab, after the control's own Enter action.
    void queueTab();

    QString m_formType;
    bool m_activated = false;
    bool m_ascending = true;
    // The chosen payment.
    QString m_searchAccount, m_accountNum, m_companyId, m_remittance, m_checkNum, m_docNum,
        m_collectorId, m_paymentDate;
    // The chosen patient.
    QString m_admissionNumber, m_hospNum, m_pxName, m_admDate;
};

} // namespace accounts
