/*
 * A dialog that looks up a loyalty card by its number and shows the holder and redeemable points.
 * A LeaveCheck on the card number box receives the widget taking focus. It succeeds for any other
 * target, and for the holder or points box only when LookupPatientCard returns true. Enter moves
 * on through the key filter. Lookup turns LookupCard's outcome into field text or a message.
 * m_accepted is cleared on each show requested by the program and on reject.
 */
#include "discounts/frmLoyaltyCardInquiry.h"

#include "app/application_title.h"
#include "app/session.h"
#include "discounts/leave_check.h"
#include "discounts/loyalty_card.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace discounts {

frmLoyaltyCardInquiry::frmLoyaltyCardInquiry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLoyaltyCardInquiry"));
    setWindowTitle(QStringLiteral("Loyalty Card"));
    txtCardNo = ui::named(new QLineEdit(this), QStringLiteral("txtCardNo"));
    txtCardHolder = ui::named(new QLineEdit(this), QStringLiteral("txtCardHolder"));
    txtPoints = ui::named(new QLineEdit(this), QStringLiteral("txtPoints"));
    txtCardHolder->setReadOnly(true);
    txtPoints->setReadOnly(true);
    txtPoints->setAlignment(Qt::AlignRight);
    cmdReject = ui::named(new QPushButton(QStringLiteral("&Close"), this),
                          QStringLiteral("cmdReject"));
    cmdReject->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Card No.:"), txtCardNo);
    form->addRow(QStringLiteral("Card Holder:"), txtCardHolder);
    form->addRow(QStringLiteral("Redeemable Points:"), txtPoints);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(380, 150);
    setTabOrder(txtCardNo, txtCardHolder);
    setTabOrder(txtCardHolder, txtPoints);
    setTabOrder(txtPoints, cmdReject);
    ui::filterKeys(this, ui::KeyRules().movingOnWithEnter());
    // Focus moving from the card number box to the holder or points box is what triggers the
    // patient-card lookup.
    new LeaveCheck(txtCardNo, [this](QWidget* target) {
        return (target != txtCardHolder && target != txtPoints) || LookupPatientCard();
    });
    connect(cmdReject, &QPushButton::clicked, this, [this] { reject(); });
}

void frmLoyaltyCardInquiry::showEvent(QShowEvent* event) {
    // Shows from the window system, such as restoring a minimized window, keep the current state
    // and focus.
    if (!event->spontaneous()) {
        m_accepted = false;
        txtCardNo->setFocus();
    }
    QDialog::showEvent(event);
}

void frmLoyaltyCardInquiry::reject() {
    m_accepted = false;
    QDialog::reject();
}

bool frmLoyaltyCardInquiry::LookupPatientCard() {
    return Lookup(QStringLiteral("VR"), false);
}

bool frmLoyaltyCardInquiry::LookupDoctorCard() {
    // Differs from the patient lookup in its loyalty code and in passing a zero total.
    return Lookup(QStringLiteral("DL"), true);
}

bool frmLoyaltyCardInquiry::Lookup(const QString& loyaltyCode, bool zeroTotalPasses) {
    bool passed = false;
    const bool ran = ui::guarded([&] {
        // LookupCard works on the raw text of the card number box.
        const CardLookup found =
            LookupCard(app::session(), loyaltyCode, txtCardNo->text(), zeroTotalPasses);
        // An empty outcome passes without changing any field.
        if (found.outcome == CardLookup::Outcome::Empty) {
            passed = true;
            return;
        }
        if (found.holder)
            txtCardHolder->setText(*found.holder);
        // Any outcome other than Found shows its message, clears the holder and leaves passed
        // false.
        if (found.outcome != CardLookup::Outcome::Found) {
            ui::message(app::applicationTitle(), found.message, found.icon);
            txtCardHolder->clear();
            return;
        }
        // The points shown come from the card total and m_usedPoints.
        txtPoints->setText(RedeemablePoints(found.total, m_usedPoints));
        passed = true;
    });
    // When guarded reports that the lookup did not finish, the holder is cleared and false is
    // returned.
    if (!ran)
        txtCardHolder->clear();
    return passed;
}

} // namespace discounts
