/*
 * Asks for a care-of company account and an amount in a modal dialog, and hands them back through
 * Valid, Company and Amount. showFor resets the state through Form_Load and then runs the dialog.
 * The account box is checked against the company listing when it loses the focus or when "..." is
 * pressed, and a refused account is remembered so that OK sends the clerk back. OK also checks the
 * amount before accepting. One event filter on every input handles Enter, the key filtering and
 * the focus-out check.
 */
#include "lookup/frmCareOf.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "base/typed_amount.h"
#include "components/code_search.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lookup {

bool isAmountKey(const QString& text) {
    // Keys with no text, such as arrows or function keys, pass, and so do control characters below
    // 32 such as backspace. Any other key must be one of the amount characters.
    if (text.isEmpty())
        return true;
    const QChar c = text.at(0);
    return c.unicode() < 32 || ui::unsignedAmountKeys().contains(c);
}

frmCareOf::frmCareOf(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCareOf"));
    setWindowTitle(QStringLiteral("C/O Company"));
    fraCareOf = new QGroupBox(QStringLiteral("C/O Company"), this);
    txtAccount[0] = ui::named(new QLineEdit(fraCareOf), QStringLiteral("txtAccount"), 0);
    txtAccount[1] = ui::named(new QLineEdit(fraCareOf), QStringLiteral("txtAccount"), 1);
    // Only a successful look-up fills the name box: it is read-only and out of the tab chain, so
    // the clerk cannot type a company name.
    txtAccount[1]->setReadOnly(true);
    txtAccount[1]->setFocusPolicy(Qt::NoFocus);
    cmdA = ui::named(new QPushButton(QStringLiteral("..."), fraCareOf), QStringLiteral("cmdA"));
    cmdA->setFixedWidth(28);
    txtAmount = ui::named(new QLineEdit(fraCareOf), QStringLiteral("txtAmount"));
    cmdOptions[0] =
        ui::named(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("cmdOptions"), 0);
    cmdOptions[1] = ui::named(new QPushButton(QStringLiteral("&Cancel"), this),
                              QStringLiteral("cmdOptions"), 1);

    auto* grid = new QGridLayout(fraCareOf);
    grid->addWidget(new QLabel(QStringLiteral("Account #:"), fraCareOf), 0, 0);
    grid->addWidget(txtAccount[0], 0, 1);
    grid->addWidget(cmdA, 0, 2);
    grid->addWidget(txtAccount[1], 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Amount:"), fraCareOf), 2, 0);
    grid->addWidget(txtAmount, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraCareOf);
    layout->addLayout(buttons);
    setTabOrder(txtAccount[0], cmdA);
    setTabOrder(cmdA, txtAmount);
    setTabOrder(txtAmount, cmdOptions[0]);
    setTabOrder(cmdOptions[0], cmdOptions[1]);

    for (QWidget* control : {static_cast<QWidget*>(txtAccount[0]), static_cast<QWidget*>(txtAmount),
                             static_cast<QWidget*>(cmdA), static_cast<QWidget*>(cmdOptions[0]),
                             static_cast<QWidget*>(cmdOptions[1])})
        control->installEventFilter(this);
    // No button takes Enter as a default press; the event filter turns Enter into a move to the
    // next control.
    for (QPushButton* button : {cmdA, cmdOptions[0], cmdOptions[1]})
        button->setAutoDefault(false);
    connect(cmdA, &QPushButton::clicked, this, [this] { cmdA_Click(); });
    connect(cmdOptions[0], &QPushButton::clicked, this, [this] { cmdOptions_Click(0); });
    connect(cmdOptions[1], &QPushButton::clicked, this, [this] { cmdOptions_Click(1); });
}

frmCareOf& frmCareOf::shared() {
    static QPointer<frmCareOf> instance;
    if (!instance)
        instance = new frmCareOf(QApplication::activeWindow());
    return *instance;
}

bool frmCareOf::showFor(QWidget* caller) {
    // Reparenting passes the current window flags, because setParent alone would reset them and
    // the dialog would stop being a separate window. The dialog then opens over the caller's
    // window.
    if (caller && parentWidget() != caller->window())
        setParent(caller->window(), windowFlags());
    Form_Load();
    ui::showModal(*this);
    return Valid;
}

void frmCareOf::Form_Load() {
    Valid = false;
    m_accountRefused = false;
    txtAccount[0]->setFocus();
}

bool frmCareOf::ValidateAccount() {
    // After "..." an empty text is searched instead of the typed one.
    const QString text = app::gAccountSearched ? QString() : txtAccount[0]->text();
    // The search may take the focus away from the account box. m_checking stops the focus-out
    // filter from starting a second check meanwhile.
    m_checking = true;
    const bool found = app::gCodeSearch->SearchListing(3, text);
    app::gAccountSearched = false;
    if (found) {
        txtAccount[0]->setText(app::gCodeSearch->CompanyRecord.AccountNumber);
        txtAccount[1]->setText(app::gCodeSearch->CompanyRecord.CompanyName);
    } else {
        ui::message(app::applicationTitle(), QStringLiteral("Account Code does not exist..."),
                    ui::Icon::Critical);
        txtAccount[0]->setFocus();
        // The focus is set again on the next turn of the event loop, in case closing the message
        // hands it elsewhere.
        QTimer::singleShot(0, txtAccount[0], [box = txtAccount[0]] { box->setFocus(); });
    }
    m_accountRefused = !found;
    m_checking = false;
    return found;
}

void frmCareOf::cmdA_Click() {
    app::gAccountSearched = true;
    txtAccount[0]->setFocus();
    if (ValidateAccount()) {
        // Moving on raises a focus-out on the account box; m_checking keeps the account just found
        // from being checked a second time.
        m_checking = true;
        focusNextChild();
        m_checking = false;
    }
}

void frmCareOf::cmdOptions_Click(int index) {
    if (index == 1) {
        reject();
        return;
    }
    if (m_accountRefused) {
        txtAccount[0]->setFocus();
        return;
    }
    // A blank amount counts as zero and passes. Otherwise a parse failure or a value below zero is
    // refused.
    const auto amount = txtAmount->text().trimmed().isEmpty()
                            ? std::optional<base::Money>(base::Money())
                            : base::parseAmount(txtAmount->text());
    if (!amount || *amount < base::Money()) {
        ui::message(app::applicationTitle(), base::amountRefusedMessage(), ui::Icon::Critical);
        txtAmount->setFocus();
        return;
    }
    Valid = true;
    // The company comes from the locked name box, so it is the name that the last successful
    // look-up wrote there.
    Company = txtAccount[1]->text();
    Amount = amount->toDouble();
    accept();
}

bool frmCareOf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAccount[0] && event->type() == QEvent::FocusOut && !m_checking) {
        // Leaving for Cancel (or the window losing the focus) checks nothing, so Cancel always
        // closes.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            QApplication::focusWidget() != cmdOptions[1] && isVisible())
            ValidateAccount();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter moves on from any watched control, buttons included, and is consumed, so no button
        // fires on it.
        focusNextChild();
        return true;
    }
    if (key->text() == QLatin1String("'"))
        return true;
    if (watched == txtAmount && !isAmountKey(key->text()))
        return true;
    // A lower-case key is inserted at the cursor in upper case in place of the typed character.
    if (watched == txtAccount[0] && key->text() != key->text().toUpper()) {
        txtAccount[0]->insert(key->text().toUpper());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lookup
