#include "inpatient/frmInPatient.h"

#include "inpatient/reports_menu.h"
#include "inpatient/statement_bar.h"
#include "workspace/action_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace inpatient {

frmInPatient::frmInPatient(QWidget* parent)
    : InPatientShell(InPatientShellSettings::secondGenerationShell(), parent) {
    QList<QAction*> entries = m_menus.menuBar->actions();
    for (QMenu* menu : findChildren<QMenu*>()) {
        if (menu->objectName().startsWith(QLatin1String("mnu")))
            entries += menu->actions();
    }
    for (QAction* entry : entries) {
        if (entry->menu() || entry->isSeparator() || m_statementBar->entries().contains(entry) ||
            m_reportsMenu->entries().contains(entry))
            continue;
        connect(entry, &QAction::triggered, this, [entry] {
            app::WindowRegistry::sayNotAvailable(entry->objectName() + QStringLiteral("_Click"));
        });
    }
}

} // namespace inpatient
