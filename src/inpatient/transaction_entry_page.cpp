#include "inpatient/transaction_entry_page.h"

#include "ui/named.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace inpatient {

TransactionEntryPage::TransactionEntryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_2"));
    cmdDiscount = ui::named(new QPushButton(QStringLiteral("Compute &Discount"), this),
                            QStringLiteral("cmdDiscount"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmdDiscount);
    layout->addStretch();
}

void TransactionEntryPage::OpenPage() {}

} // namespace inpatient
