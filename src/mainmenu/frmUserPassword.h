/*
 * Declares the password prompt that comes before the settings window. It has a masked line edit
 * and two properties, intFormType and PasswordOK, which simply store and return their values.
 */
#pragma once

#include <QDialog>

class QLineEdit;

namespace mainmenu {

// "User Settings Password": the receivable password, then the user settings window.
class frmUserPassword : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int intFormType READ intFormType WRITE setIntFormType)
    Q_PROPERTY(bool PasswordOK READ PasswordOK WRITE setPasswordOK)

public:
    explicit frmUserPassword(QWidget* parent = nullptr);

    int intFormType() const { return m_intFormType; }
    void setIntFormType(int value) { m_intFormType = value; }
    bool PasswordOK() const { return m_passwordOK; }
    void setPasswordOK(bool value) { m_passwordOK = value; }

    QLineEdit* txtPassword;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs when Enter is pressed in the password box, not on every keystroke.
    void txtPassword_KeyPress();

    int m_intFormType = 0;
    bool m_passwordOK = false;
};

} // namespace mainmenu
