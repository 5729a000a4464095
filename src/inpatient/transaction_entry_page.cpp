#include "inpatient/transaction_entry_page.h"

namespace inpatient {

TransactionEntryPage::TransactionEntryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_2"));
}

} // namespace inpatient
