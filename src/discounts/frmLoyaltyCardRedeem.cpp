/*
 * Applies loyalty points to a bill in a modal dialog. The caller sets the properties, and each
 * show started by the program runs Form_Load, which formats the bill and the amount and ticks the
 * checkbox when a card number was preset. Leaving the card box runs LookupCard through a
 * LeaveCheck, which fills the holder, the redeemable points and a proposed amount; leaving the
 * amount box runs CheckAmount. Accept repeats the check of whichever box still has focus, then
 * writes Accepted, CardNo and Amount. Reject zeroes Amount, while a window close leaves the
 * properties as they stood.
 */
#include "discounts/frmLoyaltyCardRedeem.h"

#include "app/application_title.h"
#include "app/session.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "discounts/leave_check.h"
#include "discounts/loyalty_card.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace discounts {

namespace {

// Thousands separators and two decimals, so 1234.5 shows as "1,234.50".
QString grouped(const base::Money& value) {
    return base::formatNumber(value, QStringLiteral("#,##0.00"));
}

// Entering the amount box selects its text, whatever brought the focus there.
class SelectOnEntry : public QObject {
public:
    using QObject::QObject;
    // The zero-delay timer runs selectAll after the focus event has been handled, so a mouse press
    // that places the cursor does not cancel the selection.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        // Returning false lets the focus event reach the box as usual.
        return false;
    }
};

} // namespace

frmLoyaltyCardRedeem::frmLoyaltyCardRedeem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLoyaltyCardRedeem"));
    setWindowTitle(QStringLiteral("Loyalty Card"));
    chkWithCard = ui::named(new QCheckBox(QStringLiteral("With Loyalty Card"), this),
                            QStringLiteral("chkWithCard"));
    const auto box = [this](const QString& name, bool readOnly) {
        auto* edit = ui::named(new QLineEdit(this), name);
        // Read-only boxes are also disabled, which keeps them out of the focus chain, so the tab
        // order below visits only the checkbox, the card number, the amount and the buttons.
        if (readOnly) {
            edit->setReadOnly(true);
            edit->setEnabled(false);
        }
        return edit;
    };
    txtCardNo = box(QStringLiteral("txtCardNo"), false);
    txtCardHolder = box(QStringLiteral("txtCardHolder"), true);
    txtPoints = box(QStringLiteral("txtPoints"), true);
    txtChargeSlip = box(QStringLiteral("txtChargeSlip"), true);
    txtAmount = box(QStringLiteral("txtAmount"), false);
    for (QLineEdit* figure : {txtPoints, txtChargeSlip, txtAmount})
        figure->setAlignment(Qt::AlignRight);
    cmdAccept = ui::named(new QPushButton(QStringLiteral("&Accept"), this),
                          QStringLiteral("cmdAccept"));
    cmdReject = ui::named(new QPushButton(QStringLiteral("&Reject"), this),
                          QStringLiteral("cmdReject"));
    // Without auto-default, Enter never presses Accept or Reject; the key filter below turns Enter
    // into a move to the next field.
    cmdAccept->setAutoDefault(false);
    cmdReject->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(chkWithCard);
    form->addRow(QStringLiteral("Card No.:"), txtCardNo);
    form->addRow(QStringLiteral("Card Holder:"), txtCardHolder);
    form->addRow(QStringLiteral("Redeemable Points:"), txtPoints);
    form->addRow(QStringLiteral("Bill Amount:"), txtChargeSlip);
    form->addRow(QStringLiteral("Points to Apply:"), txtAmount);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdReject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(380, 230);

    setTabOrder(chkWithCard, txtCardNo);
    setTabOrder(txtCardNo, txtAmount);
    setTabOrder(txtAmount, cmdAccept);
    setTabOrder(cmdAccept, cmdReject);
    ui::filterKeys(this, ui::KeyRules().movingOnWithEnter());
    txtAmount->installEventFilter(new SelectOnEntry(this));

    // Moving to Reject checks nothing, so Reject always closes.
    m_cardCheck = new LeaveCheck(txtCardNo, [this](QWidget* target) {
        return target == cmdReject || LookupCard();
    });
    m_amountCheck = new LeaveCheck(txtAmount, [this](QWidget* target) {
        return target == cmdReject || CheckAmount();
    });
    connect(chkWithCard, &QCheckBox::clicked, this, [this] { chkWithCard_Click(); });
    ui::connectGuarded(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(cmdReject, &QPushButton::clicked, this, [this] { cmdReject_Click(); });
}

void frmLoyaltyCardRedeem::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show started by the program reloads the fields.
    if (!event->spontaneous())
        Form_Load();
    QDialog::showEvent(event);
}

void frmLoyaltyCardRedeem::Form_Load() {
    // This is reset on each load, so a dialog closed without Accept reports false.
    m_accepted = false;
    txtChargeSlip->setText(grouped(m_chargeSlip));
    txtAmount->setText(grouped(m_amount));
    // A preset card number ticks the checkbox and enables the card box, as a click would.
    if (!m_cardNo.isEmpty()) {
        chkWithCard->setChecked(true);
        chkWithCard_Click();
    }
    if (m_loyaltyCode == QLatin1String("DL"))
        setWindowTitle(QStringLiteral("Doctors' Loyalty Program"));
    chkWithCard->setFocus();
}

void frmLoyaltyCardRedeem::chkWithCard_Click() {
    txtCardNo->setEnabled(chkWithCard->isChecked());
}

bool frmLoyaltyCardRedeem::LookupCard() {
    bool passed = false;
    // When ui::guarded reports that the body did not run through, the holder box is cleared below
    // and the move is refused.
    const bool ran = ui::guarded([&] {
        const CardLookup found = discounts::LookupCard(app::session(), m_loyaltyCode,
                                                       txtCardNo->text());
        // An empty card box passes, so the clerk can leave it without giving a card.
        if (found.outcome == CardLookup::Outcome::Empty) {
            passed = true;
            return;
        }
        // The holder is shown even for a card that is then refused, and stays until the message is
        // dismissed and the box is cleared.
        if (found.holder)
            txtCardHolder->setText(*found.holder);
        if (found.outcome != CardLookup::Outcome::Found) {
            ui::message(app::applicationTitle(), found.message, found.icon);
            txtCardHolder->clear();
            return;
        }
        // Redeemable points are worked out from the card total and UsedPoints, and the proposed
        // amount from those points and the bill.
        txtPoints->setText(RedeemablePoints(found.total, m_usedPoints));
        txtAmount->setText(ProposedAmount(txtPoints->text(), txtChargeSlip->text()));
        passed = true;
    });
    if (!ran)
        txtCardHolder->clear();
    return passed;
}

bool frmLoyaltyCardRedeem::CheckAmount() {
    QString refusal;
    // A figure beyond the money range is told by the guard and refused.
    if (!ui::guarded([&] {
            refusal = AmountRefusal(txtAmount->text(), txtPoints->text(), txtChargeSlip->text());
        }))
        return false;
    // An empty refusal text means the figure is within the limits.
    if (refusal.isEmpty())
        return true;
    ui::message(app::applicationTitle(), refusal, ui::Icon::Warning);
    return false;
}

void frmLoyaltyCardRedeem::cmdAccept_Click() {
    // Reached by its access key the focus has not left the box: its check runs first.
    QWidget* focused = QApplication::focusWidget();
    // Calling run(cmdAccept) applies the same test as a real move to Accept, so a refused lookup
    // or amount keeps the dialog open.
    if (focused == txtCardNo && !m_cardCheck->run(cmdAccept))
        return;
    if (focused == txtAmount && !m_amountCheck->run(cmdAccept))
        return;
    // Without a card the dialog still closes through accept(), but Accepted is false, CardNo is
    // cleared and Amount is zero.
    if (!chkWithCard->isChecked()) {
        m_accepted = false;
        m_cardNo.clear();
        m_amount = base::Money();
        accept();
        return;
    }
    if (txtCardNo->text().isEmpty()) {
        ui::message(app::applicationTitle(), QStringLiteral("Please enter the card number."),
                    ui::Icon::Warning);
        return;
    }
    // The figure may have come straight from the proposal: the limits hold here too.
    if (focused != txtAmount && !CheckAmount()) {
        txtAmount->setFocus();
        return;
    }
    m_accepted = true;
    m_cardNo = txtCardNo->text();
    // A figure that does not parse is taken as zero.
    m_amount = base::parseAmount(txtAmount->text()).value_or(base::Money());
    accept();
}

void frmLoyaltyCardRedeem::cmdReject_Click() {
    // CardNo is left as it was; only Amount and Accepted are reset.
    m_accepted = false;
    m_amount = base::Money();
    QDialog::reject();
}

void frmLoyaltyCardRedeem::reject() {
    // QDialog::closeEvent calls reject() while the dialog is visible. m_closing sends that call
    // straight to QDialog::reject, so a window close does not zero Amount, while Escape or the
    // Reject button go through cmdReject_Click.
    if (m_closing)
        QDialog::reject();
    else
        cmdReject_Click();
}

void frmLoyaltyCardRedeem::closeEvent(QCloseEvent* event) {
    // Closed another way: Accepted stays as the load set it, the rest as it was.
    m_closing = true;
    QDialog::closeEvent(event);
    m_closing = false;
}

} // namespace discounts
