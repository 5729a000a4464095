#pragma once

#include <QDialog>

class QLineEdit;

namespace app {

// Validates a user ID and access code for a transaction; the caller reads gAccessUserID
// (empty = not validated) and gAccessUserName once it closed.
class frmTransaction_UserValidation : public QDialog {
    Q_OBJECT
public:
    // Empties gAccessUserID and gAccessUserName.
    explicit frmTransaction_UserValidation(QWidget* parent = nullptr);

    QLineEdit* txtUserID;
    QLineEdit* txtAccessCode;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // True (and gAccessUserName set) when the pair is valid.
    bool ValidateUserAccess();
    void validate();
    void leave();
};

} // namespace app
