#pragma once

#include <QWidget>

namespace inpatient {

// Page 6 "Acct Confirmation": the account-confirmation list.
class AcctConfirmationPage : public QWidget {
    Q_OBJECT
public:
    explicit AcctConfirmationPage(QWidget* parent = nullptr);
};

} // namespace inpatient
