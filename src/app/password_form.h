#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace app {

// The masked password box and the OK/Cancel pair the password dialogs share. The buttons are
// never default: Enter belongs to the box, or to nothing.
struct PasswordForm {
    QLineEdit* txtPassword;
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* buttonRow; // right-aligned
};

PasswordForm makePasswordForm(QDialog* dialog, const QString& okCaption, const QString& okName,
                              const QString& cancelCaption);

} // namespace app
