/*
 * A modal password check: the caller sets the expected password, shows the dialog and reads
 * AccessGranted after it closes. OK compares the typed text with it and closes only on a match; a
 * mismatch warns and leaves the dialog open for another try, and Cancel closes with access
 * refused.
 */
#include "app/frmAcctConfirmationPassword.h"

#include "app/application_title.h"
#include "app/password_form.h"
#include "app/password_rules.h"
#include "ui/prompts.h"
#include "ui/shadowed_title.h"
#include "ui/title_width.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

frmAcctConfirmationPassword::frmAcctConfirmationPassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAcctConfirmationPassword"));
    lblTitle = new QLabel(QStringLiteral("  Password Entry"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblSTitle = new QLabel(QStringLiteral("  Password Entry"), this);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    // The shared password form builds the box and both buttons; this dialog only restyles and lays
    // them out.
    const PasswordForm form = makePasswordForm(this, QStringLiteral("&OK"), QStringLiteral("cmdOK"),
                                               QStringLiteral("&Cancel"));
    txtPassword = form.txtPassword;
    cmdOK = form.ok;
    cmdCancel = form.cancel;
    cmdOK->setFlat(true);
    cmdCancel->setFlat(true);
    // Enter accepts the typed password, unless the clerk is on Cancel.
    cmdOK->setDefault(true);
    cmdCancel->setAutoDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::shadowedTitle(lblTitle, lblSTitle));
    layout->addWidget(txtPassword);
    layout->addLayout(form.buttonRow);
    // Without a caption of its own the window bears the program's title: room to show it whole.
    setMinimumWidth(ui::titleWidth(*this, applicationTitle()));

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmAcctConfirmationPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base show, so the clerk can type at once.
    txtPassword->setFocus();
}

void frmAcctConfirmationPassword::cmdOK_Click() {
    if (confirmationPasswordMatches(m_password, txtPassword->text())) {
        m_accessGranted = true;
        accept();
        return;
    }
    // The box's answer is not read: OK and Cancel both return to the dialog.
    ui::message(applicationTitle(), QStringLiteral("Invalid Password!"), ui::Icon::Information,
                ui::Buttons::OkCancel);
    m_accessGranted = false;
    // The wrong text is selected so the next typing replaces it.
    txtPassword->selectAll();
    if (txtPassword->isVisible())
        txtPassword->setFocus();
}

void frmAcctConfirmationPassword::cmdCancel_Click() {
    m_accessGranted = false;
    reject();
}

} // namespace app
