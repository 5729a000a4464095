#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace inpatient {

// The workspace's menus: the menu bar with "SOA Package" and the package name, and the
// pop-up menus of the statement and report buttons. The statements they run come with the
// statement commands; the load shows, hides and captions them.
class ReportMenus {
public:
    explicit ReportMenus(QWidget* window);

    QMenuBar* menuBar;
    QMenu* mnuSOAPackageHead;
    QAction* mnuPackage;
    QMenu* mnuReports;
    QAction* mnuOriginalbyDept;
    QAction* mnuSOASummary3;
    QAction* mnuEstimatedPHIC;
    QAction* mnuItemized;
    QAction* mnuPHICOptions;
    QAction* mnuPHICPackage;
    QAction* mnuPHICSummary;
    QAction* mnuPHICSummarySplit;

    // "SOA By Date", "SOA By Dept", "SOA by User"
    QAction* mnuOriginalbyDate;
    QAction* mnuSOAByDeptSpecific;
    QAction* mnuSOAByDeptAll;
    QAction* mnuSOAByDeptPackage;
    QAction* mnuSOAByDeptNoCredit;
    QAction* mnuOriginalbyUser;
    // "SOA Options" and "SOA Package"
    QAction* mnuSOASummary1;
    QAction* mnuSOASummary2;
    QAction* mnuSOAPackage;
    QAction* mnuPackageDealBreakdown;
    QAction* mnuSOAPackage1;
    QAction* mnuSOAPackage2;
    // "Reports", in its order
    QAction* mnuSC;
    QAction* mnuSOAFooter;
    QAction* mnuORApproval;
    QAction* mnuPromisoryNote;
    QAction* mnuRefundVoucher;
    QAction* mnuHistory;
    QAction* mnuConfinementBalances;
    QAction* mnuPendingRequest;
    QAction* mnuListofMedicines;
    QAction* mnuListofRequestsOrders;
    QAction* mnuPatients;
    QAction* mnuCloseOpenAccountHistory;
    QAction* mnuCashBasisHistory;
    QAction* mnuListOfAdmission;
    QAction* mnuListOfDischarges;
    QAction* mnuCashBasisNotice;
    QAction* mnuWelcomeLetter;
    QAction* mnuBillingLetter;

    // The payers' entries: "Multiple Company Summary" first in "SOA Options", "Departmental"
    // after "Itemized" in "HMO".
    QAction* MnuMultiple;
    QAction* mnuDepartmental;

private:
    void addPayerEntries();
};

} // namespace inpatient
