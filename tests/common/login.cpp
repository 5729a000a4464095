/*
 * Scripts the login dialog for a test by queuing a handler on the responder that types the given
 * code and password into the dialog's fields and clicks its OK button.
 */
#include "login.h"

#include "ui/scripted_responder.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace testkit {

void answerLogin(ui::ScriptedResponder& responder, const QString& employeeCode,
                 const QString& password) {
    responder.onModal([employeeCode, password](QDialog& dialog) {
        auto* code = dialog.findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"));
        auto* secret = dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        // A dialog missing any of the three named widgets is not treated as the login dialog: it
        // is answered Rejected and nothing is typed.
        if (!code || !secret || !ok)
            return int(QDialog::Rejected);
        QTest::keyClicks(code, employeeCode);
        QTest::keyClicks(secret, password);
        QTest::mouseClick(ok, Qt::LeftButton);
        // Returns whatever result the OK click settled on the dialog.
        return dialog.result();
    });
}

} // namespace testkit
