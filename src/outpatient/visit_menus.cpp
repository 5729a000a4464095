/*
 * Builds the out-patient workspace's whole menu tree once, in the constructor, and gives the
 * workspace its popup menus through statementMenu. Every menu, entry and separator gets an object
 * name through the ui::named helpers. "SOA Package" and "HMO" are added straight to the menu bar;
 * the other menus are made through ui::namedMenu with the window. The VisitMenus object is
 * parented to the window, so it goes away with it.
 */
#include "outpatient/visit_menus.h"

#include "ui/named.h"
#include "ui/named_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace outpatient {

// The window becomes the parent, so the object and the menu bar made below share the window's
// lifetime.
VisitMenus::VisitMenus(QWidget* window) : QObject(window) {
    menuBar = ui::named(new QMenuBar(window), QStringLiteral("menuBar"));

    mnuUtilities = ui::namedMenu(window, "mnuUtilities", "Utilities");
    mnuCalculator = ui::namedEntry(mnuUtilities, "mnuCalculator", "Calculator");
    // F12 reaches this entry only because the action is also added to the window at the end of the
    // constructor.
    mnuCalculator->setShortcut(Qt::Key_F12);

    mnuReports = ui::namedMenu(window, "mnuReports", "Reports");
    mnuSOAFooter = ui::namedEntry(mnuReports, "mnuSOAFooter", "SOA Footer");
    mnuRefundVoucher = ui::namedEntry(mnuReports, "mnuRefundVoucher", "Refund Voucher");
    mnuPromisoryNote = ui::namedEntry(mnuReports, "mnuPromisoryNote", "Promisory Note");
    ui::named(mnuReports->addSeparator(), QStringLiteral("mnuSeparatorReport"));
    mnuConfinementBalances =
        ui::namedEntry(mnuReports, "mnuConfinementBalances", "Confinement Balances");
    mnuListOfDailyCensus =
        ui::namedEntry(mnuReports, "mnuListOfDailyCensus", "List of Daily Census");
    mnuListofRequestsOrders =
        ui::namedEntry(mnuReports, "mnuListofRequestsOrders", "List of Requests / Orders");
    mnuWelcomeLetter = ui::namedEntry(mnuReports, "mnuWelcomeLetter", "Welcome Letter");
    mnuCashBasisNotice = ui::namedEntry(mnuReports, "mnuCashBasisNotice", "Cash Basis Notice");

    mnuSOAOptions = ui::namedMenu(window, "mnuSOAOptions", "SOA Options");
    mnuSOASummary1 = ui::namedEntry(mnuSOAOptions, "mnuSOASummary1", "Tabular Format");
    mnuSOASummary2 = ui::namedEntry(mnuSOAOptions, "mnuSOASummary2", "Departmental Format");
    // The Departmental Format entry is still created, so its pointer is valid, but it is hidden
    // from the menu.
    mnuSOASummary2->setVisible(false);
    mnuSOASummary3 = ui::namedEntry(mnuSOAOptions, "mnuSOASummary3", "Format 3 (Original)");
    mnuEstimatedPHIC = ui::namedEntry(mnuSOAOptions, "mnuEstimatedPHIC", "With Estimated PHIC");
    mnuPrimaryAccount = ui::namedEntry(mnuSOAOptions, "mnuPrimaryAccount", "Primary Account");
    // Five numbered company entries: index i holds entry i + 1, so mnuCompany[0] is named
    // "mnuCompany1" and captioned "Company 1", up to mnuCompany[4] as "Company 5".
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "mnuCompany" + QByteArray::number(i + 1);
        const QByteArray caption = "Company " + QByteArray::number(i + 1);
        mnuCompany[i] = ui::namedEntry(mnuSOAOptions, name.constData(), caption.constData());
    }
    mnuPHICOptions = ui::namedEntry(mnuSOAOptions, "mnuPHICOptions", "PHIC Statement of Accounts");
    mnuPHIC = ui::namedEntry(mnuSOAOptions, "mnuPHIC", "PHIC Summary");
    mnuPHICSummarySplit =
        ui::namedEntry(mnuSOAOptions, "mnuPHICSummarySplit", "PHIC Summary (Split Version)");

    mnuSOAByDept = ui::namedMenu(window, "mnuSOAByDept", "SOA By Dept");
    mnuOriginalbyDept = ui::namedEntry(mnuSOAByDept, "mnuOriginalbyDept", "Original Format");
    mnuSOAByDeptSpecific = ui::namedEntry(mnuSOAByDept, "mnuSOAByDeptSpecific", "Specific Dept");
    mnuSOAByDeptNoCredit = ui::namedEntry(mnuSOAByDept, "mnuSOAByDeptNoCredit", "No Cancellation");
    mnuSOAByDeptAll = ui::namedEntry(mnuSOAByDept, "mnuSOAByDeptAll", "All Dept");
    mnuSOAByDeptPackage = ui::namedEntry(mnuSOAByDept, "mnuSOAByDeptPackage", "Executive Plan");

    // This menu is added directly to the menu bar rather than through ui::namedMenu, so it shows
    // in the window's bar.
    mnuSOAPackage =
        ui::named(menuBar->addMenu(QStringLiteral("SOA Package")), QStringLiteral("mnuSOAPackage"));
    mnuSOAPackage1 = ui::namedEntry(mnuSOAPackage, "mnuSOAPackage1", "Format 1");
    mnuSOAPackage2 = ui::namedEntry(mnuSOAPackage, "mnuSOAPackage2", "Format 2");

    mnuSOAbyDate = ui::namedMenu(window, "mnuSOAbyDate", "SOA by Date");
    mnuOriginalbyDate = ui::namedEntry(mnuSOAbyDate, "mnuOriginalbyDate", "Original Format");

    mnuSOAbyUser = ui::namedMenu(window, "mnuSOAbyUser", "SOA by User");
    mnuOriginalbyUser = ui::namedEntry(mnuSOAbyUser, "mnuOriginalbyUser", "Original Format");

    mnuHMO = ui::named(menuBar->addMenu(QStringLiteral("HMO")), QStringLiteral("mnuHMO"));
    mnuItemized = ui::namedEntry(mnuHMO, "mnuItemized", "Itemized");
    mnuDepartmental = ui::namedEntry(mnuHMO, "mnuDepartmental", "Departmental");

    // Hidden menus answer their shortcut keys through the window.
    window->addAction(mnuCalculator);
    window->addAction(mnuRefundVoucher);
}

// Buttons 1 to 6 map to their popup menus; any other number gives nullptr, so callers must check
// before popping it up. For example, button 4 gives SOA Options and button 5 gives the SOA Package
// menu that also sits in the bar.
QMenu* VisitMenus::statementMenu(int button) const {
    switch (button) {
    case 1:
        return mnuSOAbyDate;
    case 2:
        return mnuSOAByDept;
    case 3:
        return mnuSOAbyUser;
    case 4:
        return mnuSOAOptions;
    case 5:
        return mnuSOAPackage;
    case 6:
        return mnuHMO;
    default:
        return nullptr;
    }
}

} // namespace outpatient
