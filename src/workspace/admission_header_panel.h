#pragma once

#include <QGroupBox>
#include <array>

class QLineEdit;
class QPushButton;

namespace workspace {
struct AdmissionHeader;
}

namespace workspace {

// What the workspaces' headers differ in: captions, and the in-patient's room, clerk and time
// boxes against the out-patient's credit limit.
struct HeaderPanelSettings {
    const char* admDate;
    const char* dcrDate;
    const char* billingDate;
    const char* account; // "" leaves the account box without a caption
    bool inPatientBoxes;
    bool creditLimit;
};
HeaderPanelSettings inPatientHeader();
HeaderPanelSettings outPatientHeader();

// The admission or visit header of a workspace (frame3).
class AdmissionHeaderPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit AdmissionHeaderPanel(QWidget* parent = nullptr,
                                  const HeaderPanelSettings& settings = inPatientHeader());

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
    QLineEdit* txtCreditLimit = nullptr; // typed in; only where the settings ask
};

} // namespace workspace
