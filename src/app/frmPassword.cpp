/*
 * Asks for the package password. The constructor resets gPasswordOK to false, and cmdOK_Click,
 * reached by the OK button or Enter, checks the text with packagePasswordMatches. On a match it
 * closes the dialog, sets gPasswordOK and emits unlocked. On a mismatch it warns, clears the field
 * and moves focus to Cancel, leaving the dialog open.
 */
#include "app/frmPassword.h"

#include "app/password_form.h"
#include "app/password_rules.h"
#include "app/program_state.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

frmPassword::frmPassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Password Entry"));
    const PasswordForm form = makePasswordForm(this, QStringLiteral("&OK"),
                                               QStringLiteral("cmdOK"), QStringLiteral("&Cancel"));
    txtPassword = form.txtPassword;
    cmdOK = form.ok;
    cmdCancel = form.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtPassword);
    layout->addLayout(form.buttonRow);

    ui::connectGuarded(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::connectGuarded(txtPassword, &QLineEdit::returnPressed, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Reset on each construction, so an earlier success does not carry over into a new prompt.
    gPasswordOK = false;
}

void frmPassword::cmdOK_Click() {
    if (!packagePasswordMatches(txtPassword->text())) {
        ui::message(QStringLiteral("MESSAGE"), QStringLiteral("Unauthorized access!"),
                    ui::Icon::Warning);
        txtPassword->clear();
        cmdCancel->setFocus();
        return;
    }
    accept();
    // Set before the signal, so slots connected to unlocked already read it as true.
    gPasswordOK = true;
    emit unlocked();
}

} // namespace app
