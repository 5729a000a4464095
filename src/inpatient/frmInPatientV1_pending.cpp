#include "inpatient/frmInPatientV1.h"

#include "app/application_title.h"
#include "app/window_registry.h"
#include "ui/prompts.h"
#include "workspace/action_bar.h"

#include <QMenu>
#include <QToolButton>

// Commands of the workspace whose windows or procedures come with later work; each says so.
namespace inpatient {

namespace {} // namespace

void frmInPatientV1::PopUpReportsMenu() {
    QToolButton* button = m_actions->cmdOption[5];
    m_menus.mnuReports->popup(button->mapToGlobal(QPoint(0, button->height())));
}

} // namespace inpatient
