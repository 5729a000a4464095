#include "inpatient/report_menus.h"

#include "ui/named.h"

#include <QMenu>
#include <QMenuBar>

namespace inpatient {

namespace {

QAction* entry(QMenu* menu, const QString& name, const QString& caption) {
    return ui::named(menu->addAction(caption), name);
}

} // namespace

ReportMenus::ReportMenus(QWidget* window) {
    menuBar = ui::named(new QMenuBar(window), QStringLiteral("menuBar"));
    mnuSOAPackageHead = ui::named(menuBar->addMenu(QStringLiteral("SOA Package")),
                                  QStringLiteral("mnuSOAPackageHead"));
    mnuPackage = ui::named(menuBar->addAction(QString()), QStringLiteral("mnuPackage"));
    mnuReports =
        ui::named(new QMenu(QStringLiteral("Reports"), window), QStringLiteral("mnuReports"));
    auto* byDept = new QMenu(QStringLiteral("SOA By Dept"), window);
    mnuOriginalbyDept =
        entry(byDept, QStringLiteral("mnuOriginalbyDept"), QStringLiteral("Original Format"));
    auto* options = new QMenu(QStringLiteral("SOA Options"), window);
    mnuSOASummary3 =
        entry(options, QStringLiteral("mnuSOASummary3"), QStringLiteral("Original Format"));
    mnuEstimatedPHIC =
        entry(options, QStringLiteral("mnuEstimatedPHIC"), QStringLiteral("With Estimated PHIC"));
    mnuPHICOptions =
        entry(options, QStringLiteral("mnuPHICOptions"), QStringLiteral("PHIC Options"));
    mnuPHICPackage =
        entry(options, QStringLiteral("mnuPHICPackage"), QStringLiteral("PHIC Package"));
    mnuPHICSummary =
        entry(options, QStringLiteral("mnuPHICSummary"), QStringLiteral("PHIC Summary"));
    mnuPHICSummarySplit = entry(options, QStringLiteral("mnuPHICSummarySplit"),
                                QStringLiteral("PHIC Summary (Split)"));
    auto* hmo = new QMenu(QStringLiteral("HMO"), window);
    mnuItemized = entry(hmo, QStringLiteral("mnuItemized"), QStringLiteral("Itemized"));
}

} // namespace inpatient
