#pragma once

#include "base/money.h"

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace discounts {

class LeaveCheck;

// Points of a patient's loyalty card ("VR") or of a doctor's program (any other code) applied
// to a bill: the caller sets the six properties, shows it modally and reads Accepted, CardNo
// and Amount back. It only reads the database.
class frmLoyaltyCardRedeem : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString CardNo READ CardNo WRITE setCardNo)
    Q_PROPERTY(QVariant Amount READ Amount WRITE setAmount)
    Q_PROPERTY(bool Accepted READ Accepted WRITE setAccepted)
    Q_PROPERTY(QVariant ChargeSlip READ ChargeSlip WRITE setChargeSlip)
    Q_PROPERTY(QVariant UsedPoints READ UsedPoints WRITE setUsedPoints)
    Q_PROPERTY(QString LoyaltyCode READ LoyaltyCode WRITE setLoyaltyCode)
public:
    explicit frmLoyaltyCardRedeem(QWidget* parent = nullptr);

    QString CardNo() const { return m_cardNo; }
    void setCardNo(const QString& value) { m_cardNo = value; }
    QVariant Amount() const { return QVariant::fromValue(m_amount); }
    void setAmount(const QVariant& value) { m_amount = base::Money::fromVariant(value); }
    bool Accepted() const { return m_accepted; }
    void setAccepted(bool value) { m_accepted = value; }
    QVariant ChargeSlip() const { return QVariant::fromValue(m_chargeSlip); }
    void setChargeSlip(const QVariant& value) { m_chargeSlip = base::Money::fromVariant(value); }
    QVariant UsedPoints() const { return QVariant::fromValue(m_usedPoints); }
    void setUsedPoints(const QVariant& value) { m_usedPoints = base::Money::fromVariant(value); }
    QString LoyaltyCode() const { return m_loyaltyCode; }
    void setLoyaltyCode(const QString& value) { m_loyaltyCode = value; }

    QCheckBox* chkWithCard = nullptr;
    QLineEdit* txtCardNo = nullptr;
    QLineEdit* txtCardHolder = nullptr;
    QLineEdit* txtPoints = nullptr;
    QLineEdit* txtChargeSlip = nullptr;
    QLineEdit* txtAmount = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdReject = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void chkWithCard_Click();
    // The card lookup of leaving the card box; false refuses the move.
    bool LookupCard();
    // The amount check of leaving the amount box; false refuses the move.
    bool CheckAmount();
    void cmdAccept_Click();
    void cmdReject_Click();

    QString m_cardNo;
    base::Money m_amount;
    bool m_accepted = false;
    base::Money m_chargeSlip;
    base::Money m_usedPoints;
    QString m_loyaltyCode;
    bool m_closing = false;
    LeaveCheck* m_cardCheck = nullptr;
    LeaveCheck* m_amountCheck = nullptr;
};

} // namespace discounts
