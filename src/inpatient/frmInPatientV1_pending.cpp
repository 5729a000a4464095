#include "inpatient/frmInPatientV1.h"

#include "app/application_title.h"
#include "app/window_registry.h"
#include "ui/prompts.h"

// Commands of the workspace whose windows or procedures come with later work; each says so.
namespace inpatient {

namespace {

void notAvailable(const QString& name) {
    ui::message(app::applicationTitle(), app::WindowRegistry::notAvailableMessage(name),
                ui::Icon::Information);
}

} // namespace

void frmInPatientV1::RevokeAdmissionClearance() {
    notAvailable(QStringLiteral("RevokeAdmissionClearance"));
}

void frmInPatientV1::CloseOrRecallBill() {
    notAvailable(QStringLiteral("CloseOrRecallBill"));
}

void frmInPatientV1::PopUpReportsMenu() {
    notAvailable(QStringLiteral("mnuReports"));
}

} // namespace inpatient
