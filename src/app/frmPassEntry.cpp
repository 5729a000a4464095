/*
 * Prompts for the hospital's out-patient password before the user logs open. The constructor
 * builds the field and buttons through makePasswordForm and sends both the Ok button and Enter in
 * the field to cmdOk_Click. cmdOk_Click reads OPDPassword from tbHospitalInfo and compares it with
 * the typed text through opdPasswordMatches. On a match it clears the field, closes the dialog and
 * opens frmUserLogs under the dialog's parent.
 */
#include "app/frmPassEntry.h"

#include "app/password_form.h"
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
    const PasswordForm form = makePasswordForm(this, QStringLiteral("Ok"),
                                               QStringLiteral("cmdOk"), QStringLiteral("Cancel"));
    txtPassword = form.txtPassword;
    cmdOk = form.ok;
    cmdCancel = form.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtPassword);
    layout->addLayout(form.buttonRow);

    ui::connectGuarded(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    ui::connectGuarded(txtPassword, &QLineEdit::returnPressed, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPassEntry::cmdOk_Click() {
    const db::Recordset settings =
        session().query("SELECT OPDPassword FROM PATIENT_DATA..tbHospitalInfo");
    // Without a hospital info row, the click does nothing and the dialog stays open.
    if (settings.eof())
        return;
    if (!opdPasswordMatches(settings.field(QStringLiteral("OPDPassword")), txtPassword->text())) {
        ui::message(QStringLiteral("Critical Error"), QStringLiteral("Invalid Password!"),
                    ui::Icon::Information);
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    }
    // The field is cleared before the dialog closes, so the typed password does not stay in the
    // widget.
    txtPassword->clear();
    accept();
    // Opened under the parent, because this dialog has just closed.
    openWindow(QStringLiteral("frmUserLogs"), parentWidget());
}

} // namespace app
