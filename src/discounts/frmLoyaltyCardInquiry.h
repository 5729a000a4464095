#pragma once

#include "base/money.h"

#include <QDialog>
#include <QVariant>

class QLineEdit;
class QPushButton;

namespace discounts {

// The holder and the redeemable points of a patient's loyalty card, looked up when the clerk
// leaves the card number box. It only reads the database.
class frmLoyaltyCardInquiry : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool Accepted READ Accepted WRITE setAccepted)
    Q_PROPERTY(QVariant UsedPoints READ UsedPoints WRITE setUsedPoints)
public:
    explicit frmLoyaltyCardInquiry(QWidget* parent = nullptr);

    bool Accepted() const { return m_accepted; }
    void setAccepted(bool value) { m_accepted = value; }
    QVariant UsedPoints() const { return QVariant::fromValue(m_usedPoints); }
    void setUsedPoints(const QVariant& value) { m_usedPoints = base::Money::fromVariant(value); }

    // The patients' card lookup; false refuses leaving the card box.
    bool LookupPatientCard();
    // The doctors' program: any total is shown, 0 included.
    bool LookupDoctorCard();

    QLineEdit* txtCardNo = nullptr;
    QLineEdit* txtCardHolder = nullptr;
    QLineEdit* txtPoints = nullptr;
    QPushButton* cmdReject = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool Lookup(const QString& loyaltyCode, bool zeroTotalPasses);

    bool m_accepted = false;
    base::Money m_usedPoints;
};

} // namespace discounts
