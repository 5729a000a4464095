#pragma once

#include <QGroupBox>
#include <array>

class QLineEdit;
class QPushButton;

namespace workspace {
struct AdmissionHeader;
}

namespace inpatient {

// The admission header of the in-patient workspace (frame3).
class AdmissionHeaderPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit AdmissionHeaderPanel(QWidget* parent = nullptr);

    // Shows what the header load read; the patient's names only when there is a patient.
    void fill(const workspace::AdmissionHeader& header);

    QLineEdit* txtIDNum;
    QLineEdit* txtHospNum;
    std::array<QLineEdit*, 3> txtPatientName; // last, first, middle
    QLineEdit* txtRoom;
    QPushButton* cmdSearch;
    QPushButton* cmdTransfer; // room upgrade
    QLineEdit* txtOriginalRoom;
    QLineEdit* txtRoomRate;
    QLineEdit* txtAdmDate;
    QLineEdit* txtAdmTime;
    QLineEdit* txtDcrDate;
    QLineEdit* txtDcrTime;
    QLineEdit* txtBillingDate;
    QLineEdit* txtBillingTime;
    QLineEdit* txtAttendingDr;
    QLineEdit* txtAccount; // its "Tag" property holds the account number alone
    QLineEdit* txtBillingClerk;
    QLineEdit* txtDischargeClerk;
};

} // namespace inpatient
