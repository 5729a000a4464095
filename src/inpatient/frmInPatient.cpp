#include "inpatient/frmInPatient.h"

#include "inpatient/payment_request_page.h"
#include "inpatient/statement_bar.h"
#include "workspace/action_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace inpatient {

frmInPatient::frmInPatient(QWidget* parent)
    : InPatientShell(InPatientShellSettings::secondGenerationShell(), parent) {
    for (QPushButton* button : m_paymentRequest->findChildren<QPushButton*>())
        connect(button, &QPushButton::clicked, this, [button] {
            app::WindowRegistry::sayNotAvailable(button->objectName() + QStringLiteral("_Click"));
        });
    QList<QAction*> entries = m_menus.menuBar->actions();
    for (QMenu* menu : findChildren<QMenu*>()) {
        if (menu->objectName().startsWith(QLatin1String("mnu")))
            entries += menu->actions();
    }
    for (QAction* entry : entries) {
        if (entry->menu() || entry->isSeparator() || m_statementBar->entries().contains(entry))
            continue;
        connect(entry, &QAction::triggered, this, [entry] {
            app::WindowRegistry::sayNotAvailable(entry->objectName() + QStringLiteral("_Click"));
        });
    }
}

void frmInPatient::mnuRefundVoucher_Click() {
    app::WindowRegistry::sayNotAvailable(QStringLiteral("mnuRefundVoucher_Click"));
}

} // namespace inpatient
