#include "inpatient/payment_request_page.h"

#include "ui/named.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace inpatient {

PaymentRequestPage::PaymentRequestPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_5"));
    auto* layout = new QVBoxLayout(this);
    const char* const options[] = {"Request for Payment", "Notice to Patient", "Notice to Doctor"};
    for (int i = 0; i < 3; ++i) {
        optPaymentOption[i] = ui::named(new QRadioButton(QString::fromLatin1(options[i]), this),
                                        QStringLiteral("optPaymentOption"), i);
        optPaymentOption[i]->hide();
        layout->addWidget(optPaymentOption[i]);
    }
    optPaymentOption[0]->setChecked(true);
    fraNotices = ui::named(new QGroupBox(this), QStringLiteral("fraNotices"));
    auto* notices = new QVBoxLayout(fraNotices);
    const char* const noticeCaptions[] = {"", "First Notice", "Second Notice", "Final Notice"};
    for (int i = 1; i <= 3; ++i) {
        optNotice[i] =
            ui::named(new QRadioButton(QString::fromLatin1(noticeCaptions[i]), fraNotices),
                      QStringLiteral("optNotice"), i);
        notices->addWidget(optNotice[i]);
    }
    optNotice[3]->setChecked(true);
    fraNotices->hide();
    layout->addWidget(fraNotices);
    layout->addStretch();
}

} // namespace inpatient
