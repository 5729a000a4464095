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
        entry(options, QStringLiteral("mnuPHICOptions"), QStringLiteral("PHIC Statement of Accounts"));
    mnuPHICPackage =
        entry(options, QStringLiteral("mnuPHICPackage"), QStringLiteral("PHIC Package"));
    mnuPHICSummary =
        entry(options, QStringLiteral("mnuPHICSummary"), QStringLiteral("PHIC Summary"));
    mnuPHICSummarySplit = entry(options, QStringLiteral("mnuPHICSummarySplit"),
                                QStringLiteral("PHIC Summary (Split Version)"));
    auto* hmo = new QMenu(QStringLiteral("HMO"), window);
    mnuItemized = entry(hmo, QStringLiteral("mnuItemized"), QStringLiteral("Itemized"));
    addPayerEntries();
}

void ReportMenus::addPayerEntries() {
    auto* options = qobject_cast<QMenu*>(mnuSOASummary3->parent());
    MnuMultiple = ui::named(new QAction(QStringLiteral("Multiple Company Summary"), options),
                            QStringLiteral("MnuMultiple"));
    options->insertAction(options->actions().value(0), MnuMultiple);
    // "PHIC Package" follows the estimate; "PHIC Statement of Accounts" ends the PHIC entries.
    options->removeAction(mnuPHICPackage);
    options->insertAction(mnuPHICSummary, mnuPHICPackage);
    options->removeAction(mnuPHICOptions);
    const QList<QAction*> entries = options->actions();
    const qsizetype split = entries.indexOf(mnuPHICSummarySplit);
    options->insertAction(entries.value(split + 1), mnuPHICOptions);
    auto* hmo = qobject_cast<QMenu*>(mnuItemized->parent());
    mnuDepartmental = entry(hmo, QStringLiteral("mnuDepartmental"), QStringLiteral("Departmental"));
}

} // namespace inpatient
