#pragma once

#include <QString>

class QAction;
class QTabWidget;
class QWidget;

namespace app {

// The controls the per-user financial settings switch, each exposed by the window that owns
// them.

// frmDischargeNoticeStatus.
class DischargeNoticeStatusControls {
public:
    virtual ~DischargeNoticeStatusControls() = default;
    virtual QWidget* cmdOptions(int index) = 0;
    virtual QWidget* lvwData() = 0;
};

// frmMain.
class MainWindowControls {
public:
    virtual ~MainWindowControls() = default;
    virtual QAction* mnuVerification() = 0;
    virtual QAction* mnuReports() = 0;
    virtual QAction* mnuBuildFile() = 0;
    // The toolbar button with this key ("Verification", "Reports", "Discharge", ...).
    virtual QAction* toolbarButton(const QString& key) = 0;
    // Loads the discharge-notice status window hidden when it is not loaded yet.
    virtual DischargeNoticeStatusControls& dischargeNoticeStatus() = 0;
    // Maximises the patient list window frmLookUp.
    virtual void maximizeLookUp() = 0;
};

// The out-patient workspaces (frmOutPatientV1, frmOutPatient); the in-patient ones add the
// room-upgrade button.
class PatientWorkspaceControls {
public:
    virtual ~PatientWorkspaceControls() = default;
    virtual QWidget* cmdOption(int index) = 0;
    virtual QWidget* cmdStatementOfAccounts(int index) = 0;
    virtual QWidget* cmdRevoke() = 0;
    virtual QTabWidget* SSTab1() = 0;
};

// frmInPatientV1, frmInPatient.
class InPatientWorkspaceControls : public PatientWorkspaceControls {
public:
    virtual QWidget* cmdTransfer() = 0;
};

} // namespace app
