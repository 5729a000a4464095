/*
 * Opens an in-patient workspace the way the patient list does: both generations are registered
 * with the window registry, and one is created by name, given its numbers and shown. Deferred
 * deletions are then run at once, so a workspace that closed itself on opening is already gone and
 * the returned QPointer is null.
 */
#include "inpatient_workspace.h"

#include "app/window_registry.h"
#include "inpatient/frmInPatient.h"
#include "inpatient/frmInPatientV1.h"

#include <QCoreApplication>
#include <QEvent>

namespace testkit {

QPointer<inpatient::InPatientShell> openInPatientShell(const QString& name, const QString& idNum,
                                                       const QString& hospNum) {
    app::windows().addWorkspace(QStringLiteral("frmInPatientV1"),
                                [](QWidget* p) { return new inpatient::frmInPatientV1(p); });
    app::windows().addWorkspace(QStringLiteral("frmInPatient"),
                                [](QWidget* p) { return new inpatient::frmInPatient(p); });
    app::PatientWorkspace* workspace = app::windows().createWorkspace(name, nullptr);
    // The static_cast relies on each name registered here making an InPatientShell.
    QPointer<inpatient::InPatientShell> window = static_cast<inpatient::InPatientShell*>(workspace);
    workspace->setAdmissionNumber(idNum);
    workspace->setHospNum(hospNum);
    workspace->widget()->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window;
}

QPointer<inpatient::frmInPatientV1> openInPatientWorkspace(const QString& idNum,
                                                           const QString& hospNum) {
    // qobject_cast gives null when the shell is gone or is not the V1 type.
    return qobject_cast<inpatient::frmInPatientV1*>(
        openInPatientShell(QStringLiteral("frmInPatientV1"), idNum, hospNum).data());
}

void closeWindow(QWidget* window) {
    if (window)
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testkit
