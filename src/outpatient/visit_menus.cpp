#include "outpatient/visit_menus.h"

#include "app/application_title.h"
#include "app/window_registry.h"
#include "ui/prompts.h"

#include <QAction>
#include <QMenu>

namespace outpatient {

VisitMenus::VisitMenus(QObject* parent) : QObject(parent), mnuReports(new QMenu) {
    mnuReports->setObjectName(QStringLiteral("mnuReports"));
    connect(this, &QObject::destroyed, mnuReports, &QObject::deleteLater);
    const auto entry = [this](const char* name, const char* caption) {
        QAction* action = mnuReports->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [name = QString::fromLatin1(name)] { app::WindowRegistry::sayNotAvailable(name); });
        return action;
    };
    mnuRefundVoucher = entry("mnuRefundVoucher", "Refund Voucher");
    mnuOriginalbyDept = entry("mnuOriginalbyDept", "Original Format");
    mnuSOASummary3 = entry("mnuSOASummary3", "Format 3 (Original)");
    mnuItemized = entry("mnuItemized", "Itemized");
    mnuPHICOptions = entry("mnuPHICOptions", "PHIC Statement of Accounts");
    mnuPHIC = entry("mnuPHIC", "PHIC Summary");
    mnuPHICSummarySplit = entry("mnuPHICSummarySplit", "PHIC Summary (Split Version)");
    mnuEstimatedPHIC = entry("mnuEstimatedPHIC", "With Estimated PHIC");
}

} // namespace outpatient
