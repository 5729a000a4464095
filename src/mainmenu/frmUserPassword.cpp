/*
 * Guards the user settings window with the receivable password. Pressing Enter in the masked box
 * compares its text with app::gReceivablePassword. On a mismatch it warns, clears the box and
 * keeps the focus there. On a match it sets the settings form type to "BILLING", closes this
 * prompt and opens the single settings window modeless.
 */
#include "mainmenu/frmUserPassword.h"

#include "app/program_state.h"
#include "app/window_opener.h"
#include "mainmenu/frmUserSettings.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace mainmenu {

frmUserPassword::frmUserPassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUserPassword"));
    setWindowTitle(QStringLiteral("User Settings Password"));
    txtPassword = ui::named(new QLineEdit(this), "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtPassword);
    connect(txtPassword, &QLineEdit::returnPressed, this, [this] { txtPassword_KeyPress(); });
}

void frmUserPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtPassword->setFocus();
}

void frmUserPassword::txtPassword_KeyPress() {
    if (txtPassword->text() != app::gReceivablePassword) {
        ui::message(QStringLiteral("Warning!"), QStringLiteral("Invalid Password!"),
                    ui::Icon::Critical);
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    }
    frmUserSettings::setFormType(QStringLiteral("BILLING"));
    // The settings window takes this prompt's parent as its owner, so it does not become a child
    // of the prompt.
    QWidget* owner = parentWidget();
    close();
    app::showWindow(frmUserSettings::instance(owner), app::Showing::Modeless);
}

} // namespace mainmenu
