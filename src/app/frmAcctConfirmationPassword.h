#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

// Asks for the password its caller hands over; the caller reads AccessGranted once it closed.
class frmAcctConfirmationPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmAcctConfirmationPassword(QWidget* parent = nullptr);

    void setPassword(const QString& password) { m_password = password; }
    bool AccessGranted() const { return m_accessGranted; }

    QLabel* lblTitle;
    QLabel* lblSTitle;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_password;
    bool m_accessGranted = false;
};

} // namespace app
