/*
 * Builds the workspace's menus and keeps a pointer to each entry so other code can connect, show
 * and caption them. The constructor first creates the menu bar with "SOA Package" and a blank
 * entry. It then creates the pop-up menus through ui::namedMenu and fills each one with named
 * entries in display order. addPayerEntries runs last because it finds two of those menus through
 * entries that must already exist.
 */
#include "inpatient/report_menus.h"

#include "ui/named.h"
#include "ui/named_menus.h"

#include <QMenu>
#include <QMenuBar>

namespace inpatient {

ReportMenus::ReportMenus(QWidget* window) {
    menuBar = ui::named(new QMenuBar(window), QStringLiteral("menuBar"));
    mnuSOAPackageHead = ui::named(menuBar->addMenu(QStringLiteral("SOA Package")),
                                  QStringLiteral("mnuSOAPackageHead"));
    mnuSOAPackage1 = ui::namedEntry(mnuSOAPackageHead, "mnuSOAPackage1", "Format 1");
    mnuSOAPackage2 = ui::namedEntry(mnuSOAPackageHead, "mnuSOAPackage2", "Format 2");
    // mnuPackage is added to the bar with an empty caption; its text is not set here.
    mnuPackage = ui::named(menuBar->addAction(QString()), QStringLiteral("mnuPackage"));

    // None of these pop-up menus go on the bar. Only mnuReports is kept as a member; the others
    // are reached through the parents of their entries, as addPayerEntries does.
    QMenu* byDate = ui::namedMenu(window, "mnuSOAbyDate", "SOA By Date");
    mnuOriginalbyDate = ui::namedEntry(byDate, "mnuOriginalbyDate", "Original Format");
    QMenu* byDept = ui::namedMenu(window, "mnuSOAByDept", "SOA By Dept");
    mnuOriginalbyDept = ui::namedEntry(byDept, "mnuOriginalbyDept", "Original Format");
    mnuSOAByDeptSpecific = ui::namedEntry(byDept, "mnuSOAByDeptSpecific", "Specific Dept");
    mnuSOAByDeptAll = ui::namedEntry(byDept, "mnuSOAByDeptAll", "All Dept");
    mnuSOAByDeptPackage = ui::namedEntry(byDept, "mnuSOAByDeptPackage", "Executive Plan");
    mnuSOAByDeptNoCredit = ui::namedEntry(byDept, "mnuSOAByDeptNoCredit", "No Cancellation");
    QMenu* byUser = ui::namedMenu(window, "mnuSOAbyUser", "SOA by User");
    mnuOriginalbyUser = ui::namedEntry(byUser, "mnuOriginalbyUser", "Original Format");

    // The per-account entries of the statement bar go in before "Package Non-tabular Format".
    QMenu* options = ui::namedMenu(window, "mnuSOAOptions", "SOA Options");
    // The entries appear in the order they are created here, until MnuMultiple is inserted above
    // them all.
    mnuSOASummary1 = ui::namedEntry(options, "mnuSOASummary1", "Tabular Format");
    mnuSOASummary2 = ui::namedEntry(options, "mnuSOASummary2", "Departmental Format");
    mnuSOASummary3 = ui::namedEntry(options, "mnuSOASummary3", "Format 3 (Original)");
    mnuEstimatedPHIC = ui::namedEntry(options, "mnuEstimatedPHIC", "With Estimated PHIC");
    mnuPHICPackage = ui::namedEntry(options, "mnuPHICPackage", "PHIC Package");
    mnuSOAPackage = ui::namedEntry(options, "mnuSOAPackage", "Package Non-tabular Format");
    mnuPHICSummary = ui::namedEntry(options, "mnuPHICSummary", "PHIC Summary");
    mnuPHICSummarySplit =
        ui::namedEntry(options, "mnuPHICSummarySplit", "PHIC Summary (Split Version)");
    mnuPHICOptions = ui::namedEntry(options, "mnuPHICOptions", "PHIC Statement of Accounts");
    mnuPackageDealBreakdown =
        ui::namedEntry(options, "mnuPackageDealBreakdown", "Package Deal Breakdown");

    QMenu* hmo = ui::namedMenu(window, "mnuHMO", "HMO");
    mnuItemized = ui::namedEntry(hmo, "mnuItemized", "Itemized");

    mnuReports = ui::namedMenu(window, "mnuReports", "Reports");
    mnuSC = ui::namedEntry(mnuReports, "mnuSC", "Senior Citizen Discount Form");
    mnuSOAFooter = ui::namedEntry(mnuReports, "mnuSOAFooter", "SOA Footer");
    mnuORApproval = ui::namedEntry(mnuReports, "mnuORApproval", "OR Approval Slip");
    mnuPromisoryNote = ui::namedEntry(mnuReports, "mnuPromisoryNote", "Promissory Note");
    mnuRefundVoucher = ui::namedEntry(mnuReports, "mnuRefundVoucher", "Refund Voucher");
    // F11 is the workspace's own key; the entry only shows it.
    mnuRefundVoucher->setShortcut(QKeySequence(Qt::Key_F11));
    // Qt::WidgetShortcut limits the key to a widget the action is added to, so pressing F11
    // elsewhere in the window does not trigger this entry.
    mnuRefundVoucher->setShortcutContext(Qt::WidgetShortcut);
    // The separator gets a name too, so it can be looked up the same way as the entries.
    ui::named(mnuReports->addSeparator(), QStringLiteral("mnuSeparatorReport"));
    mnuHistory = ui::namedEntry(mnuReports, "mnuHistory", "History Of Room Accomodation");
    mnuConfinementBalances =
        ui::namedEntry(mnuReports, "mnuConfinementBalances", "Confinement Balances");
    mnuPendingRequest = ui::namedEntry(mnuReports, "mnuPendingRequest", "List of Pending Requests");
    mnuListofMedicines = ui::namedEntry(mnuReports, "mnuListofMedicines", "List of Medicines");
    mnuListofRequestsOrders =
        ui::namedEntry(mnuReports, "mnuListofRequestsOrders", "List of Orders/Requests");
    mnuPatients = ui::namedEntry(mnuReports, "mnuPatients", "Patient's Old Accounts");
    mnuCloseOpenAccountHistory =
        ui::namedEntry(mnuReports, "mnuCloseOpenAccountHistory", "Close/Open History");
    mnuCashBasisHistory = ui::namedEntry(mnuReports, "mnuCashBasisHistory", "Cash Basis History");
    mnuListOfAdmission =
        ui::namedEntry(mnuReports, "mnuListOfAdmission", "List Of Admissions With Closed Bills");
    mnuListOfDischarges =
        ui::namedEntry(mnuReports, "mnuListOfDischarges", "List of Discharges for the Day");
    mnuCashBasisNotice = ui::namedEntry(mnuReports, "mnuCashBasisNotice", "Cash Basis Notice");
    mnuWelcomeLetter = ui::namedEntry(mnuReports, "mnuWelcomeLetter", "Welcome Letter");
    mnuBillingLetter = ui::namedEntry(mnuReports, "mnuBillingLetter", "Billing Letter");
    // This must come after mnuSOASummary3 and mnuItemized are created, because it looks up their
    // parent menus.
    addPayerEntries();
}

void ReportMenus::addPayerEntries() {
    // Finds the "SOA Options" menu as the parent of mnuSOASummary3, so no pointer to that menu has
    // to be kept.
    auto* options = qobject_cast<QMenu*>(mnuSOASummary3->parent());
    MnuMultiple = ui::named(new QAction(QStringLiteral("Multiple Company Summary"), options),
                            QStringLiteral("MnuMultiple"));
    // actions().value(0) returns the first action, or null when the menu is empty. insertAction
    // with null appends, so either way the entry ends up first.
    options->insertAction(options->actions().value(0), MnuMultiple);
    // "Departmental" is appended to the HMO menu, just after "Itemized".
    mnuDepartmental = ui::namedEntry(qobject_cast<QMenu*>(mnuItemized->parent()), "mnuDepartmental",
                                     "Departmental");
}

} // namespace inpatient
