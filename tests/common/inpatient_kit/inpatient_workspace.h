#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace inpatient {
class InPatientShell;
class frmInPatientV1;
} // namespace inpatient

namespace testkit {

// Opens an admission in the in-patient workspace the way the patient list does: by name
// through the window registry (registered here as start-up registers it), both numbers, show.
// Null when the workspace did not stay open.
QPointer<inpatient::frmInPatientV1> openInPatientWorkspace(const QString& idNum,
                                                           const QString& hospNum);

// The same for either generation of the workspace, "frmInPatientV1" or "frmInPatient".
QPointer<inpatient::InPatientShell> openInPatientShell(const QString& name, const QString& idNum,
                                                       const QString& hospNum);

// Closes the window if it is still open and lets Qt delete what closing left behind.
void closeWindow(QWidget* window);

} // namespace testkit
