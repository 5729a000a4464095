#include "inpatient/acct_confirmation_page.h"

namespace inpatient {

AcctConfirmationPage::AcctConfirmationPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_6"));
}

} // namespace inpatient
