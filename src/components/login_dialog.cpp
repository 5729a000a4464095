/*
 * Builds the login form and hands the typed code and password to the session's LogIn. The dialog
 * is accepted only when LogIn succeeds, and Cancel rejects without touching the session.
 */
#include "components/login_dialog.h"

#include "components/current_user.h"
#include "ui/error_boundary.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

frmLogin::frmLogin(clsCurrentUser& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QApplication::applicationName() + QStringLiteral(" - Login"));

    txtEmployeeCode = new QLineEdit(this);
    txtEmployeeCode->setObjectName(QStringLiteral("txtEmployeeCode"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter in either field.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Employee Code:"), txtEmployeeCode);
    fields->addRow(QStringLiteral("Password:"), txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Only OK reaches the session, through cmdOK_Click. Cancel just rejects, so giving up opens no
    // connection.
    ui::connectGuarded(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLogin::cmdOK_Click() {
    if (m_session.LogIn(txtEmployeeCode->text(), txtPassword->text())) {
        accept();
        return;
    }
    // After a refusal the code stays, and the password is cleared and focused for another try.
    txtPassword->clear();
    txtPassword->setFocus();
}

} // namespace components
