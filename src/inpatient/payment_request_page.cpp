/*
 * Works out the "Request for Payment" page's amounts and builds the page's widgets.
 * paymentRequestAmounts does the arithmetic in base::Money and formats every figure as "#,##0.00".
 * storedPaymentRequestAmounts feeds it the billing component's current figures. LoadAmounts writes
 * the results into the boxes and fills the discharge notice date from the nurse's discharge order.
 * The constructor only lays out the widgets; PaymentNotices connects the buttons.
 */
#include "inpatient/payment_request_page.h"

#include "app/program_state.h"
#include "app/session.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"
#include "components/billing.h"
#include "db/connection.h"
#include "inpatient/amount_boxes.h"
#include "ui/busy_cursor.h"
#include "ui/key_filter.h"
#include "ui/named.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace inpatient {

namespace {

QString shown(base::Money amount) {
    return base::formatNumber(amount, QStringLiteral("#,##0.00"));
}

// Names the box for ui::named lookups and right-aligns it. All five amount boxes are made this
// way, but only txtForDeposit also gets the key filter.
QLineEdit* amountBox(const QString& name, QWidget* parent) {
    auto* box = ui::named(new QLineEdit(parent), name);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// Trace with HB 12,500.50, MF 2,000 and TP 5,000: the hospital bill box shows 7,500.50 (HB less
// TP, not HB itself), and both net and for-deposit show 9,500.50. The two parts are each rounded
// to two places, half away from zero, before they are added.
PaymentRequestAmounts paymentRequestAmounts(double hospitalBill, double medicalFee,
                                            double totalPayment) {
    const base::Money hb = base::Money::fromDouble(hospitalBill);
    const base::Money mf = base::Money::fromDouble(medicalFee);
    const base::Money tp = base::Money::fromDouble(totalPayment);
    // What the letter asks is what the page shows: the bill less payments plus the fee.
    const base::Money due = (hb - tp).roundHalfAwayFromZero(2) + mf.roundHalfAwayFromZero(2);
    return {shown(hb - tp), shown(mf), shown(tp), shown(due), shown(due)};
}

// The three figures are read through gBilling at call time, so each call reflects the bill as
// stored at that moment.
PaymentRequestAmounts storedPaymentRequestAmounts(const QString& admissionNumber) {
    return paymentRequestAmounts(app::gBilling->HospitalBill(admissionNumber),
                                 app::gBilling->MedicalFee(admissionNumber),
                                 app::gBilling->TotalPayment(admissionNumber));
}

PaymentRequestPage::PaymentRequestPage(bool verifyInNoticeFrame, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_5"));
    auto* layout = new QVBoxLayout(this);
    txtHospitalBill = amountBox(QStringLiteral("txtHospitalBill"), this);
    txtMedicalFee = amountBox(QStringLiteral("txtMedicalFee"), this);
    txtDeposit = amountBox(QStringLiteral("txtDeposit"), this);
    txtNetHospital = amountBox(QStringLiteral("txtNetHospital"), this);
    txtForDeposit = amountBox(QStringLiteral("txtForDeposit"), this);
    // For Deposit is the only box given a key filter, which allows only amount keys. It is also
    // passed to selectAllOnFocus.
    ui::filterKeys(txtForDeposit, ui::KeyRules().only(ui::amountKeys()));
    selectAllOnFocus(txtForDeposit);
    lblNoticeDate = ui::named(new QLabel(this), QStringLiteral("lblNoticeDate"));
    auto* account = ui::named(new QGroupBox(QStringLiteral("ACCOUNT INFORMATION"), this),
                              QStringLiteral("fraAccountInformation"));
    auto* amounts = new QFormLayout(account);
    amounts->addRow(QStringLiteral("Hospital Bill:"), txtHospitalBill);
    amounts->addRow(QStringLiteral("Medical Fee:"), txtMedicalFee);
    amounts->addRow(QStringLiteral("Total Payment:"), txtDeposit);
    amounts->addRow(QStringLiteral("Net Hospital:"), txtNetHospital);
    amounts->addRow(QStringLiteral("For Deposit:"), txtForDeposit);
    amounts->addRow(QStringLiteral("Discharge Notice"), lblNoticeDate);
    layout->addWidget(account);
    const char* const options[] = {"Request for Payment", "Notice to Patient", "Notice to Doctor"};
    // The three payment options are created hidden, with the first one checked. noticeChoice
    // ignores them for every client except "QEN".
    for (int i = 0; i < 3; ++i) {
        optPaymentOption[i] = ui::named(new QRadioButton(QString::fromLatin1(options[i]), this),
                                        QStringLiteral("optPaymentOption"), i);
        optPaymentOption[i]->hide();
        layout->addWidget(optPaymentOption[i]);
    }
    optPaymentOption[0]->setChecked(true);
    fraNotices = ui::named(new QGroupBox(this), QStringLiteral("fraNotices"));
    auto* notices = new QVBoxLayout(fraNotices);
    // Index 0 of both the captions and optNotice is unused, so a notice's number equals its index.
    // Final Notice starts checked and the frame starts hidden.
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
    auto* buttons = new QHBoxLayout;
    cmdRequestForPayment = ui::named(new QPushButton(QStringLiteral("&Print"), this),
                                     QStringLiteral("cmdRequestForPayment"));
    cmdVerify =
        ui::named(new QPushButton(QStringLiteral("&Verify"), this), QStringLiteral("cmdVerify"));
    cmdCancelRequestForPament = ui::named(new QPushButton(QStringLiteral("&Cancel"), this),
                                          QStringLiteral("cmdCancelRequestForPament"));
    buttons->addStretch();
    buttons->addWidget(cmdRequestForPayment);
    // With verifyInNoticeFrame, Verify goes into the notices frame's layout, so it hides along
    // with the frame. Otherwise it sits between Print and Cancel.
    if (verifyInNoticeFrame)
        notices->addWidget(cmdVerify);
    else
        buttons->addWidget(cmdVerify);
    buttons->addWidget(cmdCancelRequestForPament);
    layout->addLayout(buttons);
    layout->addStretch();
}

// All five boxes are filled before the query, so they are set even when there is no discharge
// order. The label is cleared first so an earlier admission's date does not remain.
void PaymentRequestPage::LoadAmounts(const QString& admissionNumber) {
    ui::BusyCursor busy;
    const PaymentRequestAmounts shown = storedPaymentRequestAmounts(admissionNumber);
    txtHospitalBill->setText(shown.hospitalBill);
    txtMedicalFee->setText(shown.medicalFee);
    txtDeposit->setText(shown.deposit);
    txtNetHospital->setText(shown.netHospital);
    txtForDeposit->setText(shown.forDeposit);
    lblNoticeDate->clear();
    const db::Recordset order = app::session().call(
        QStringLiteral("Billing..sp_billing_SearchNurseDischargeOrder"), {admissionNumber});
    // With no row or a null NoticeDate, the label stays empty. A date that fails to parse also
    // leaves it blank rather than showing the raw text.
    if (order.eof() || order.isNull(QStringLiteral("NoticeDate")))
        return;
    const auto noticed = base::parseDateTime(order.text(QStringLiteral("NoticeDate")));
    lblNoticeDate->setText(noticed ? base::formatDateTime(*noticed, QStringLiteral("MM/dd/yyyy"))
                                   : QString());
}

} // namespace inpatient
