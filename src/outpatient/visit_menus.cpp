#include "outpatient/visit_menus.h"

#include "app/window_registry.h"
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

// An entry whose statement is printed by the out-patient statements of account.
QAction* later(QObject* owner, QMenu* menu, const char* name, const char* caption) {
    QAction* action = entry(menu, name, caption);
    QObject::connect(action, &QAction::triggered, owner, [caption = QString::fromLatin1(caption)] {
        app::WindowRegistry::sayNotAvailable(caption);
    });
    return action;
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
    mnuSOASummary1 = later(this, mnuSOAOptions, "mnuSOASummary1", "Tabular Format");
    mnuSOASummary2 = later(this, mnuSOAOptions, "mnuSOASummary2", "Departmental Format");
    mnuSOASummary2->setVisible(false);
    mnuSOASummary3 = later(this, mnuSOAOptions, "mnuSOASummary3", "Format 3 (Original)");
    mnuEstimatedPHIC = entry(mnuSOAOptions, "mnuEstimatedPHIC", "With Estimated PHIC");
    mnuPrimaryAccount = later(this, mnuSOAOptions, "mnuPrimaryAccount", "Primary Account");
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "mnuCompany" + QByteArray::number(i + 1);
        const QByteArray caption = "Company " + QByteArray::number(i + 1);
        mnuCompany[i] = later(this, mnuSOAOptions, name.constData(), caption.constData());
    }
    mnuPHICOptions = later(this, mnuSOAOptions, "mnuPHICOptions", "PHIC Statement of Accounts");
    mnuPHIC = later(this, mnuSOAOptions, "mnuPHIC", "PHIC Summary");
    mnuPHICSummarySplit =
        later(this, mnuSOAOptions, "mnuPHICSummarySplit", "PHIC Summary (Split Version)");

    mnuSOAByDept = menu(window, "mnuSOAByDept", "SOA By Dept");
    mnuOriginalbyDept = later(this, mnuSOAByDept, "mnuOriginalbyDept", "Original Format");
    mnuSOAByDeptSpecific = later(this, mnuSOAByDept, "mnuSOAByDeptSpecific", "Specific Dept");
    mnuSOAByDeptNoCredit = later(this, mnuSOAByDept, "mnuSOAByDeptNoCredit", "No Cancellation");
    mnuSOAByDeptAll = later(this, mnuSOAByDept, "mnuSOAByDeptAll", "All Dept");
    mnuSOAByDeptPackage = later(this, mnuSOAByDept, "mnuSOAByDeptPackage", "Executive Plan");

    mnuSOAPackage =
        ui::named(menuBar->addMenu(QStringLiteral("SOA Package")), QStringLiteral("mnuSOAPackage"));
    mnuSOAPackage1 = later(this, mnuSOAPackage, "mnuSOAPackage1", "Format 1");
    mnuSOAPackage2 = later(this, mnuSOAPackage, "mnuSOAPackage2", "Format 2");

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
