#include "inpatient/report_menus.h"

#include "ui/named.h"

#include <QMenu>
#include <QMenuBar>

namespace inpatient {

namespace {

QAction* entry(QMenu* menu, const char* name, const char* caption) {
    return ui::named(menu->addAction(QString::fromLatin1(caption)), QString::fromLatin1(name));
}

QMenu* popup(QWidget* window, const char* name, const char* caption) {
    return ui::named(new QMenu(QString::fromLatin1(caption), window), QString::fromLatin1(name));
}

} // namespace

ReportMenus::ReportMenus(QWidget* window) {
    menuBar = ui::named(new QMenuBar(window), QStringLiteral("menuBar"));
    mnuSOAPackageHead = ui::named(menuBar->addMenu(QStringLiteral("SOA Package")),
                                  QStringLiteral("mnuSOAPackageHead"));
    mnuSOAPackage1 = entry(mnuSOAPackageHead, "mnuSOAPackage1", "Format 1");
    mnuSOAPackage2 = entry(mnuSOAPackageHead, "mnuSOAPackage2", "Format 2");
    mnuPackage = ui::named(menuBar->addAction(QString()), QStringLiteral("mnuPackage"));

    QMenu* byDate = popup(window, "mnuSOAbyDate", "SOA By Date");
    mnuOriginalbyDate = entry(byDate, "mnuOriginalbyDate", "Original Format");
    QMenu* byDept = popup(window, "mnuSOAByDept", "SOA By Dept");
    mnuOriginalbyDept = entry(byDept, "mnuOriginalbyDept", "Original Format");
    mnuSOAByDeptSpecific = entry(byDept, "mnuSOAByDeptSpecific", "Specific Dept");
    mnuSOAByDeptAll = entry(byDept, "mnuSOAByDeptAll", "All Dept");
    mnuSOAByDeptPackage = entry(byDept, "mnuSOAByDeptPackage", "Executive Plan");
    mnuSOAByDeptNoCredit = entry(byDept, "mnuSOAByDeptNoCredit", "No Cancellation");
    QMenu* byUser = popup(window, "mnuSOAbyUser", "SOA by User");
    mnuOriginalbyUser = entry(byUser, "mnuOriginalbyUser", "Original Format");

    // The per-account entries of the statement bar go in before "Package Non-tabular Format".
    QMenu* options = popup(window, "mnuSOAOptions", "SOA Options");
    mnuSOASummary1 = entry(options, "mnuSOASummary1", "Tabular Format");
    mnuSOASummary3 = entry(options, "mnuSOASummary3", "Format 3 (Original)");
    mnuEstimatedPHIC = entry(options, "mnuEstimatedPHIC", "With Estimated PHIC");
    mnuPHICPackage = entry(options, "mnuPHICPackage", "PHIC Package");
    mnuSOAPackage = entry(options, "mnuSOAPackage", "Package Non-tabular Format");
    mnuPHICSummary = entry(options, "mnuPHICSummary", "PHIC Summary");
    mnuPHICSummarySplit = entry(options, "mnuPHICSummarySplit", "PHIC Summary (Split Version)");
    mnuPHICOptions = entry(options, "mnuPHICOptions", "PHIC Statement of Accounts");
    mnuPackageDealBreakdown = entry(options, "mnuPackageDealBreakdown", "Package Deal Breakdown");

    QMenu* hmo = popup(window, "mnuHMO", "HMO");
    mnuItemized = entry(hmo, "mnuItemized", "Itemized");

    mnuReports = popup(window, "mnuReports", "Reports");
    mnuSC = entry(mnuReports, "mnuSC", "Senior Citizen Discount Form");
    mnuSOAFooter = entry(mnuReports, "mnuSOAFooter", "SOA Footer");
    mnuORApproval = entry(mnuReports, "mnuORApproval", "OR Approval Slip");
    mnuPromisoryNote = entry(mnuReports, "mnuPromisoryNote", "Promissory Note");
    mnuRefundVoucher = entry(mnuReports, "mnuRefundVoucher", "Refund Voucher");
    // F11 is the workspace's own key; the entry only shows it.
    mnuRefundVoucher->setShortcut(QKeySequence(Qt::Key_F11));
    mnuRefundVoucher->setShortcutContext(Qt::WidgetShortcut);
    ui::named(mnuReports->addSeparator(), QStringLiteral("mnuSeparatorReport"));
    mnuHistory = entry(mnuReports, "mnuHistory", "History Of Room Accomodation");
    mnuConfinementBalances = entry(mnuReports, "mnuConfinementBalances", "Confinement Balances");
    mnuPendingRequest = entry(mnuReports, "mnuPendingRequest", "List of Pending Requests");
    mnuListofMedicines = entry(mnuReports, "mnuListofMedicines", "List of Medicines");
    mnuListofRequestsOrders =
        entry(mnuReports, "mnuListofRequestsOrders", "List of Orders/Requests");
    mnuPatients = entry(mnuReports, "mnuPatients", "Patient's Old Accounts");
    mnuCloseOpenAccountHistory =
        entry(mnuReports, "mnuCloseOpenAccountHistory", "Close/Open History");
    mnuCashBasisHistory = entry(mnuReports, "mnuCashBasisHistory", "Cash Basis History");
    mnuListOfAdmission =
        entry(mnuReports, "mnuListOfAdmission", "List Of Admissions With Closed Bills");
    mnuListOfDischarges =
        entry(mnuReports, "mnuListOfDischarges", "List of Discharges for the Day");
    mnuCashBasisNotice = entry(mnuReports, "mnuCashBasisNotice", "Cash Basis Notice");
    mnuWelcomeLetter = entry(mnuReports, "mnuWelcomeLetter", "Welcome Letter");
    addPayerEntries();
}

void ReportMenus::addPayerEntries() {
    auto* options = qobject_cast<QMenu*>(mnuSOASummary3->parent());
    MnuMultiple = ui::named(new QAction(QStringLiteral("Multiple Company Summary"), options),
                            QStringLiteral("MnuMultiple"));
    options->insertAction(options->actions().value(0), MnuMultiple);
    mnuDepartmental =
        entry(qobject_cast<QMenu*>(mnuItemized->parent()), "mnuDepartmental", "Departmental");
}

} // namespace inpatient
