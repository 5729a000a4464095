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
    // The payers' entries: "Multiple Company Summary" first in "SOA Options", "Departmental"
    // after "Itemized" in "HMO".
    QAction* MnuMultiple;
    QAction* mnuDepartmental;

private:
    // Adds them and puts the PHIC entries in the menu's order.
    void addPayerEntries();
};

} // namespace inpatient
