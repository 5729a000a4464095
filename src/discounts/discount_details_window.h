#pragma once

#include <QDialog>

namespace ui {
class BoundGrid;
}

namespace discounts {

// The special discounts of one type stored for a bill. The caller sets both properties and
// shows it modally; the clerk closes it with its close box.
class frmSpecialDiscount : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
public:
    explicit frmSpecialDiscount(QWidget* parent = nullptr);

    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& value) { m_admissionNumber = value; }
    // Set only.
    void setDiscountType(const QString& value) { m_discountType = value; }

    ui::BoundGrid* mshList = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormatSpecialDiscountGrid();
    void LoadSpecialDiscounts();

    QString m_admissionNumber;
    QString m_discountType;
    bool m_loaded = false;
};

} // namespace discounts
