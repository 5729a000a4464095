#pragma once

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace inpatient {

// Page 1 "Clearance": the clearance slip's stay-until date and time and the billing time
// started and ended.
class ClearancePage : public QWidget {
    Q_OBJECT
public:
    explicit ClearancePage(QWidget* parent = nullptr);

    QDateEdit* dtpDate;
    QTimeEdit* txtTime;
    QDateEdit* dtpRoomDate;
    QTimeEdit* dtpRoomTime;
    QTimeEdit* dtStartTime;
    QTimeEdit* dtEndTime;
    QLineEdit* txtClearanceRemark;
    QPushButton* cmdClearanceSlip;
    QPushButton* cmdcancelClearanceslip;
    QPushButton* cmdSaveTime;
};

} // namespace inpatient
