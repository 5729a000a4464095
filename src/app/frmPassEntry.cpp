#include "app/frmPassEntry.h"

#include "app/password_rules.h"
#include "app/session.h"
#include "app/window_opener.h"
#include "db/connection.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

frmPassEntry::frmPassEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPassEntry"));
    setWindowTitle(QStringLiteral("Password Entry"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter is the text box's own; the buttons take no part in it.
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtPassword);
    layout->addLayout(buttons);

    ui::connectGuarded(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    ui::connectGuarded(txtPassword, &QLineEdit::returnPressed, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPassEntry::cmdOk_Click() {
    const db::Recordset settings =
        session().query("SELECT OPDPassword FROM PATIENT_DATA..tbHospitalInfo");
    if (settings.eof())
        return;
    if (!opdPasswordMatches(settings.field(QStringLiteral("OPDPassword")), txtPassword->text())) {
        ui::message(QStringLiteral("Critical Error"), QStringLiteral("Invalid Password!"),
                    ui::Icon::Information);
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    }
    txtPassword->clear();
    accept();
    openWindow(QStringLiteral("frmUserLogs"), parentWidget());
}

} // namespace app
