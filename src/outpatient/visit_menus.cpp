#include "outpatient/visit_menus.h"

#include "ui/named.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace outpatient {

namespace {

QMenu* menu(QWidget* window, const char* name, const char* caption) {
    return ui::named(new QMenu(QString::fromLatin1(caption), window), QString::fromLatin1(name));
}

QAction* entry(QMenu* menu, const char* name, const char* caption) {
    return ui::named(menu->addAction(QString::fromLatin1(caption)), QString::fromLatin1(name));
}

} // namespace

VisitMenus::VisitMenus(QWidget* window) : QObject(window) {
    menuBar = ui::named(new QMenuBar(window), QStringLiteral("menuBar"));

    mnuUtilities = menu(window, "mnuUtilities", "Utilities");
    mnuCalculator = entry(mnuUtilities, "mnuCalculator", "Calculator");
    mnuCalculator->setShortcut(Qt::Key_F12);

    mnuReports = menu(window, "mnuReports", "Reports");
    mnuSOAFooter = entry(mnuReports, "mnuSOAFooter", "SOA Footer");
    mnuRefundVoucher = entry(mnuReports, "mnuRefundVoucher", "Refund Voucher");
    mnuPromisoryNote = entry(mnuReports, "mnuPromisoryNote", "Promisory Note");
    ui::named(mnuReports->addSeparator(), QStringLiteral("mnuSeparatorReport"));
    mnuConfinementBalances = entry(mnuReports, "mnuConfinementBalances", "Confinement Balances");
    mnuListOfDailyCensus = entry(mnuReports, "mnuListOfDailyCensus", "List of Daily Census");
    mnuListofRequestsOrders =
        entry(mnuReports, "mnuListofRequestsOrders", "List of Requests / Orders");
    mnuWelcomeLetter = entry(mnuReports, "mnuWelcomeLetter", "Welcome Letter");
    mnuCashBasisNotice = entry(mnuReports, "mnuCashBasisNotice", "Cash Basis Notice");

    mnuSOAOptions = menu(window, "mnuSOAOptions", "SOA Options");
    mnuSOASummary1 = entry(mnuSOAOptions, "mnuSOASummary1", "Tabular Format");
    mnuSOASummary2 = entry(mnuSOAOptions, "mnuSOASummary2", "Departmental Format");
    mnuSOASummary2->setVisible(false);
    mnuSOASummary3 = entry(mnuSOAOptions, "mnuSOASummary3", "Format 3 (Original)");
    mnuEstimatedPHIC = entry(mnuSOAOptions, "mnuEstimatedPHIC", "With Estimated PHIC");
    mnuPrimaryAccount = entry(mnuSOAOptions, "mnuPrimaryAccount", "Primary Account");
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "mnuCompany" + QByteArray::number(i + 1);
        const QByteArray caption = "Company " + QByteArray::number(i + 1);
        mnuCompany[i] = entry(mnuSOAOptions, name.constData(), caption.constData());
    }
    mnuPHICOptions = entry(mnuSOAOptions, "mnuPHICOptions", "PHIC Statement of Accounts");
    mnuPHIC = entry(mnuSOAOptions, "mnuPHIC", "PHIC Summary");
    mnuPHICSummarySplit =
        entry(mnuSOAOptions, "mnuPHICSummarySplit", "PHIC Summary (Split Version)");

    mnuSOAByDept = menu(window, "mnuSOAByDept", "SOA By Dept");
    mnuOriginalbyDept = entry(mnuSOAByDept, "mnuOriginalbyDept", "Original Format");
    mnuSOAByDeptSpecific = entry(mnuSOAByDept, "mnuSOAByDeptSpecific", "Specific Dept");
    mnuSOAByDeptNoCredit = entry(mnuSOAByDept, "mnuSOAByDeptNoCredit", "No Cancellation");
    mnuSOAByDeptAll = entry(mnuSOAByDept, "mnuSOAByDeptAll", "All Dept");
    mnuSOAByDeptPackage = entry(mnuSOAByDept, "mnuSOAByDeptPackage", "Executive Plan");

    mnuSOAPackage =
        ui::named(menuBar->addMenu(QStringLiteral("SOA Package")), QStringLiteral("mnuSOAPackage"));
    mnuSOAPackage1 = entry(mnuSOAPackage, "mnuSOAPackage1", "Format 1");
    mnuSOAPackage2 = entry(mnuSOAPackage, "mnuSOAPackage2", "Format 2");

    mnuSOAbyDate = menu(window, "mnuSOAbyDate", "SOA by Date");
    mnuOriginalbyDate = entry(mnuSOAbyDate, "mnuOriginalbyDate", "Original Format");

    mnuSOAbyUser = menu(window, "mnuSOAbyUser", "SOA by User");
    mnuOriginalbyUser = entry(mnuSOAbyUser, "mnuOriginalbyUser", "Original Format");

    mnuHMO = ui::named(menuBar->addMenu(QStringLiteral("HMO")), QStringLiteral("mnuHMO"));
    mnuItemized = entry(mnuHMO, "mnuItemized", "Itemized");
    mnuDepartmental = entry(mnuHMO, "mnuDepartmental", "Departmental");

    // Hidden menus answer their shortcut keys through the window.
    window->addAction(mnuCalculator);
    window->addAction(mnuRefundVoucher);
}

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
