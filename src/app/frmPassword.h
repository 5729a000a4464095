#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace app {

// The package password prompt, shown modeless by the package entry window: a correct entry
// sets gPasswordOK and tells the package window to show its note.
class frmPassword : public QDialog {
    Q_OBJECT
public:
    // Sets gPasswordOK false.
    explicit frmPassword(QWidget* parent = nullptr);

    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();

signals:
    // The package may be modified now; the package window shows its lblNote.
    void unlocked();
};

} // namespace app
