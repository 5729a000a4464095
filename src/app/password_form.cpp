/*
 * Creates the password box and its two buttons as children of the dialog, so the dialog owns them;
 * the button row layout has no parent, and the caller must place it in a layout of the dialog.
 */
#include "app/password_form.h"

#include "ui/named.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace app {

PasswordForm makePasswordForm(QDialog* dialog, const QString& okCaption, const QString& okName,
                              const QString& cancelCaption) {
    PasswordForm form;
    form.txtPassword = ui::named(new QLineEdit(dialog), QStringLiteral("txtPassword"));
    form.txtPassword->setEchoMode(QLineEdit::Password);
    form.ok = ui::named(new QPushButton(okCaption, dialog), okName);
    form.cancel = ui::named(new QPushButton(cancelCaption, dialog), QStringLiteral("cmdCancel"));
    // Without this a focused button would take Enter.
    form.ok->setAutoDefault(false);
    form.cancel->setAutoDefault(false);
    form.buttonRow = new QHBoxLayout;
    form.buttonRow->addStretch();
    form.buttonRow->addWidget(form.ok);
    form.buttonRow->addWidget(form.cancel);
    return form;
}

} // namespace app
