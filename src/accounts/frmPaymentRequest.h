#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace accounts {

// Prints the request for additional payment of one patient group above an amount. One window
// at a time: opening it again hands back the open one.
class frmPaymentRequest : public QDialog {
    Q_OBJECT
public:
    static frmPaymentRequest* sharedInstance(QWidget* parent);
    explicit frmPaymentRequest(QWidget* parent = nullptr);

    void EnableAmountBox(int index);
    void optOptions_Click(int index);
    // False when the amount was refused (message shown).
    bool txtAmount_Validate(int index);
    void cmdFileValue_Click(int index);
    int selectedOption() const;

    QRadioButton* optOptions[5];
    QLineEdit* txtAmount[5];
    QPushButton* cmdFileValue[2];

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace accounts
