#include "inpatient/frmInPatientV1.h"

#include "app/application_title.h"
#include "app/window_registry.h"
#include "ui/prompts.h"

// Commands of the workspace whose windows or procedures come with later work; each says so.
namespace inpatient {

namespace {} // namespace

void frmInPatientV1::PopUpReportsMenu() {
    app::WindowRegistry::sayNotAvailable(QStringLiteral("mnuReports"));
}

} // namespace inpatient
