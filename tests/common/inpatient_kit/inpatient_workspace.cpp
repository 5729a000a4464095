#include "inpatient_workspace.h"

#include "app/window_registry.h"
#include "inpatient/frmInPatientV1.h"

#include <QCoreApplication>
#include <QEvent>

namespace testkit {

QPointer<inpatient::frmInPatientV1> openInPatientWorkspace(const QString& idNum,
                                                           const QString& hospNum) {
    const QString name = QStringLiteral("frmInPatientV1");
    app::windows().addWorkspace(name, [](QWidget* p) { return new inpatient::frmInPatientV1(p); });
    app::PatientWorkspace* workspace = app::windows().createWorkspace(name, nullptr);
    QPointer<inpatient::frmInPatientV1> window = static_cast<inpatient::frmInPatientV1*>(workspace);
    workspace->setAdmissionNumber(idNum);
    workspace->setHospNum(hospNum);
    workspace->widget()->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window;
}

void closeWindow(QWidget* window) {
    if (window)
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testkit
