#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace app {

struct SelectedPatient {
    QString admissionNumber;
    QString hospNum;
};

// What the main window, its toolbar and the stand-by lock use of the patient list frmLookUp,
// which a later subsystem builds and registers by name.
class PatientList {
public:
    virtual ~PatientList() = default;
    // The found rows are enabled only after a search that found some.
    virtual bool listEnabled() const = 0;
    // The selected row's admission number and hospital number; nullopt without a selection.
    virtual std::optional<SelectedPatient> selectedPatient() const = 0;
    // Panel 1 of the list's status bar.
    virtual void setUserPanel(const QString& text) = 0;
    virtual QWidget* widget() = 0;
};

// The patient list the main window made; nullptr when there is none (any more).
PatientList* lookUp();
void setLookUp(PatientList* list);

// Panel 1 of the patient list's status bar: the user and the server.
QString userPanelText(const QString& employeeName, const QString& serverName);

} // namespace app
