#pragma once

#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace inpatient {

// The page's five amounts, each "#,##0.00".
struct PaymentRequestAmounts {
    QString hospitalBill; // HB - TP
    QString medicalFee;   // MF
    QString deposit;      // TP
    QString netHospital;  // (HB - TP) + MF, as shown
    QString forDeposit;   // the same, until the clerk types another
};
PaymentRequestAmounts paymentRequestAmounts(double hospitalBill, double medicalFee,
                                            double totalPayment);
// The amounts of the admission's bill as stored now, read through the billing component.
PaymentRequestAmounts storedPaymentRequestAmounts(const QString& admissionNumber);

// Page 5 "Request for Payment": the bill's amounts, the discharge notice date and the
// payment notices.
class PaymentRequestPage : public QWidget {
    Q_OBJECT
public:
    // With `verifyInNoticeFrame` the Verify button stands in the notices' frame and shows
    // with it; else beside Print.
    PaymentRequestPage(bool verifyInNoticeFrame, QWidget* parent);

    // Fills the amounts from the billing component and the notice date from the nurse's
    // discharge order.
    void LoadAmounts(const QString& admissionNumber);

    std::array<QRadioButton*, 3> optPaymentOption;
    QGroupBox* fraNotices;
    std::array<QRadioButton*, 4> optNotice{}; // elements 1 to 3
    QLineEdit* txtHospitalBill;
    QLineEdit* txtMedicalFee;
    QLineEdit* txtDeposit;
    QLineEdit* txtNetHospital;
    QLineEdit* txtForDeposit;
    QLabel* lblNoticeDate;
    QPushButton* cmdRequestForPayment;
    QPushButton* cmdVerify;
    QPushButton* cmdCancelRequestForPament;
};

} // namespace inpatient
