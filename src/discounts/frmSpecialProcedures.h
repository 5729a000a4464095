#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class BoundGrid;
}

namespace discounts {

class LeaveCheck;

// The special-procedure lines of one admission or visit, each with a short written
// specification the clerk stores one line at a time. The caller sets AdmissionNumber.
class frmSpecialProcedures : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
public:
    explicit frmSpecialProcedures(QWidget* parent = nullptr);

    QString AdmissionNumber() const { return m_admissionNumber; }
    // A different number on a loaded window starts it over on that bill.
    void setAdmissionNumber(const QString& value);

    static constexpr int kTypedLimit = 50;

    ui::BoundGrid* mshList = nullptr;
    QGroupBox* frameItem = nullptr;
    QLabel* lblRevenueID = nullptr;
    QLabel* lblRefNum = nullptr;
    QLabel* lblTransdate = nullptr;
    QLabel* lblRevenueName = nullptr;
    QLabel* lblQuantity = nullptr;
    QLabel* lblAmount = nullptr;
    QLabel* lblUserID = nullptr;
    QLineEdit* txtSpecification = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

    // Picks a data row of the list, as a click on it does.
    void mshList_Click(int row);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void FormatProcedureList();
    void LoadSpecialProcedures();
    void ClearItemInformation();
    bool txtSpecification_Validate();
    void cmdSave_Click();

    QString m_admissionNumber;
    bool m_loaded = false;
    LeaveCheck* m_specificationCheck = nullptr;
};

} // namespace discounts
