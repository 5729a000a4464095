#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace components {

class clsCurrentUser;

// The session's login dialog: accepted once the session has logged the typed user in; a
// refused login keeps it open for another try.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(clsCurrentUser& session, QWidget* parent = nullptr);

    QLineEdit* txtEmployeeCode;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();

private:
    clsCurrentUser& m_session;
};

} // namespace components
