/*
 * Signs a user in for one transaction and leaves the outcome in globals. gAccessUserID gets the
 * trimmed user ID only after checkUserAccess accepts the pair, and gAccessUserName gets the name
 * that check returned. The dialog filters its own fields' keys: Enter in the password field
 * validates and Escape anywhere leaves. A failed validation and a leave both clear gAccessUserID
 * and reject, so a caller sees an empty ID for every outcome except success.
 */
#include "app/frmTransaction_UserValidation.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/user_access.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/prompts.h"
#include "ui/title_width.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace app {

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User Code / ID"), txtUserID);
    fields->addRow(QStringLiteral("User Password"), txtAccessCode);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Access Code Entry"), this));
    layout->addWidget(new QLabel(QStringLiteral("Please sign in to validate user..."), this));
    layout->addLayout(fields);
    // Without a caption of its own the window bears the program's title: room to show it whole.
    setMinimumWidth(ui::titleWidth(*this, applicationTitle()));

    // Apostrophes are filtered across the whole dialog. The ID field also gets movingOnWithEnter,
    // while Enter in the password field is handled by eventFilter.
    ui::filterKeys(this, ui::KeyRules().withoutApostrophes());
    ui::filterKeys(txtUserID, ui::KeyRules().withoutApostrophes().movingOnWithEnter());
    // The dialog watches both fields, so it sees Escape and Enter before the field handles them.
    txtUserID->installEventFilter(this);
    txtAccessCode->installEventFilter(this);
    gAccessUserID.clear();
    gAccessUserName.clear();
}

bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* event) {
    // Events other than key presses pass through unchanged.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_Escape) {
        leave();
        return true;
    }
    // Enter in the ID field is not consumed here and goes on to the field's own rules.
    if (enter && watched == txtAccessCode) {
        ui::guarded([this] { validate(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmTransaction_UserValidation::keyPressEvent(QKeyEvent* event) {
    // Escape that reaches the dialog itself also goes through leave, which clears gAccessUserID
    // before the dialog closes.
    if (event->key() == Qt::Key_Escape)
        leave();
    else
        QDialog::keyPressEvent(event);
}

bool frmTransaction_UserValidation::ValidateUserAccess() {
    const auto name = checkUserAccess(txtUserID->text(), txtAccessCode->text());
    // A failed check leaves gAccessUserName empty rather than keeping an earlier name.
    gAccessUserName = name.value_or(QString());
    return name.has_value();
}

void frmTransaction_UserValidation::validate() {
    if (ValidateUserAccess()) {
        // The ID is stored trimmed, so " E01 " is kept as "E01".
        gAccessUserID = txtUserID->text().trimmed();
        accept();
        return;
    }
    ui::message(QStringLiteral("Message"), QStringLiteral("Unauthorized User for this department"),
                ui::Icon::Information);
    gAccessUserID.clear();
    // A failed sign-in closes the dialog and gives no retry. The caller sees the empty
    // gAccessUserID.
    reject();
}

void frmTransaction_UserValidation::leave() {
    gAccessUserID.clear();
    reject();
}

} // namespace app
