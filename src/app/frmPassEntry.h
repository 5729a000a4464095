#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace app {

// The out-patient password prompt in front of the user logs: the hospital's password, typed
// exactly, opens frmUserLogs.
class frmPassEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmPassEntry(QWidget* parent = nullptr);

    QLineEdit* txtPassword;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    void cmdOk_Click();
};

} // namespace app
