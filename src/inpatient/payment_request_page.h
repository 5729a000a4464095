#pragma once

#include <QWidget>
#include <array>

class QGroupBox;
class QRadioButton;

namespace inpatient {

// Page 5 "Request for Payment": the payment notices.
class PaymentRequestPage : public QWidget {
    Q_OBJECT
public:
    explicit PaymentRequestPage(QWidget* parent = nullptr);

    std::array<QRadioButton*, 3> optPaymentOption;
    QGroupBox* fraNotices;
    std::array<QRadioButton*, 4> optNotice{}; // elements 1 to 3
};

} // namespace inpatient
