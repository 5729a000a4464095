#pragma once

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace outpatient {

// The out-patient workspace's menu tree. "SOA Package" and "HMO" stand in the window's menu
// bar; the others are popped up by the workspace's buttons ("Utilities" by nothing: its
// entry answers F12 alone).
class VisitMenus : public QObject {
    Q_OBJECT
public:
    explicit VisitMenus(QWidget* window);

    QMenuBar* menuBar;

    QMenu* mnuUtilities;
    QAction* mnuCalculator;

    QMenu* mnuReports;
    QAction* mnuSOAFooter;
    QAction* mnuRefundVoucher;
    QAction* mnuPromisoryNote;
    QAction* mnuConfinementBalances;
    QAction* mnuListOfDailyCensus;
    QAction* mnuListofRequestsOrders;
    QAction* mnuWelcomeLetter;
    QAction* mnuCashBasisNotice;

    QMenu* mnuSOAOptions;
    QAction* mnuSOASummary1;
    QAction* mnuSOASummary2;
    QAction* mnuSOASummary3;
    QAction* mnuEstimatedPHIC;
    QAction* mnuPrimaryAccount;
    QAction* mnuCompany[5];
    QAction* mnuPHICOptions;
    QAction* mnuPHIC;
    QAction* mnuPHICSummarySplit;

    QMenu* mnuSOAByDept;
    QAction* mnuOriginalbyDept;
    QAction* mnuSOAByDeptSpecific;
    QAction* mnuSOAByDeptNoCredit;
    QAction* mnuSOAByDeptAll;
    QAction* mnuSOAByDeptPackage;

    QMenu* mnuSOAPackage;
    QAction* mnuSOAPackage1;
    QAction* mnuSOAPackage2;

    QMenu* mnuSOAbyDate;
    QAction* mnuOriginalbyDate;

    QMenu* mnuSOAbyUser;
    QAction* mnuOriginalbyUser;

    QMenu* mnuHMO;
    QAction* mnuItemized;
    QAction* mnuDepartmental;

    // The menu a statement button (1 to 6) pops up.
    QMenu* statementMenu(int button) const;
};

} // namespace outpatient
