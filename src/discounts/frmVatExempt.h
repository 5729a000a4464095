#pragma once

#include "base/money.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class ctlGrid;
}

namespace discounts {

// The pharmacy charges of one admission and the VAT a 12 % VAT-inclusive total of them
// contains, saved as the admission's VAT-exempt amount. The caller sets both properties and
// shows it.
class frmVatExempt : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
public:
    explicit frmVatExempt(QWidget* parent = nullptr);

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& value) { m_idNum = value; }
    QString PatientName() const { return m_patientName; }
    void setPatientName(const QString& value) { m_patientName = value; }

    void InitializeGrid();
    void LoadCharges(const QString& admissionNumber);
    // The Amount column as shown, summed exactly.
    base::Money GetTotalAmount() const;
    // The VAT in the total as shown: T - Money(T / 1.12).
    base::Money ComputeVatExempt() const;

    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    ui::ctlGrid* grdCharges = nullptr;
    QLineEdit* txtTotalCharges = nullptr;
    QLineEdit* txtVatExempt = nullptr;
    QPushButton* cmdRevoke = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void cmdRevoke_Click();

    QString m_idNum;
    QString m_patientName;
    bool m_loaded = false;
};

} // namespace discounts
