#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QTimeEdit;

namespace notices {

// The hospital-wide clearance cut-off time: shows the stored one and saves it with a log row.
class frmClearanceTime : public QDialog {
    Q_OBJECT
public:
    explicit frmClearanceTime(QWidget* parent = nullptr);

    void cmdSave_Click();

    QGroupBox* fraTime;
    QTimeEdit* dtpTime;
    QPushButton* cmdSave;

protected:
    // Closed by the close box only: Esc does nothing here.
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace notices
