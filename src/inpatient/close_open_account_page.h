#pragma once

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace workspace {
struct CreditStatus;
}

namespace inpatient {

// Page 4 "Close/Open Account": the credit limit, guarantees, LOA and the account remark.
class CloseOpenAccountPage : public QWidget {
    Q_OBJECT
public:
    explicit CloseOpenAccountPage(QWidget* parent = nullptr);

    // Runs each time the page becomes current; false sends the clerk back to the first page.
    bool OpenPage();

    // Shows the admission's saved credit status as the header load read it.
    void fill(const workspace::CreditStatus& status);

    QLineEdit* txtCheck;
    QLineEdit* txtCard;
    QLineEdit* txtLOA;
    QLineEdit* txtCreditLimit;
    QCheckBox* chkLOADate;
    QDateEdit* dtpLOADate;
    QLineEdit* txtRemark;
};

} // namespace inpatient
