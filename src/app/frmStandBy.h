#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace app {

// Locks the program until a user logs in again, on the workstation's one connection: what it
// still owes the server (a write given up on, a save whose outcome is not known, a cut remark)
// is settled under the new user as it would have been under the first. The employee code,
// the patient list's status bar and the session's row of the log follow the new login: another
// user's closes the first user's row and opens one of their own. Rights, settings and the
// components stay as they were.
class frmStandBy : public QDialog {
    Q_OBJECT
public:
    explicit frmStandBy(QWidget* parent = nullptr);

    QLabel* vkLabel1;
    QLabel* vkLabel2;
    QLabel* Image1;
    QPushButton* cmdOK;

    // A login given up leaves the window open: the lock lasts until a login succeeds.
    void cmdOK_Click();

public slots:
    // Neither Esc nor the close box lifts the lock.
    void reject() override {}
};

// Shows the stand-by lock modally (the "Standby Mode" command and Ctrl+L of the workspaces).
void showStandBy(QWidget* parent);

} // namespace app
