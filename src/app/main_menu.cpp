/*
 * Builds the main menu bar from a static tree of Entry records. addEntry walks the tree
 * depth-first and makes a separator, a submenu or a plain action for each entry, storing every
 * created action in MenuActions under the entry's name. buildMainMenu returns that map, and
 * menuCommands later picks from it the names of the entries that are commands rather than
 * separators or submenus.
 */
#include "app/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace app {

namespace {

// One node of the menu tree. name becomes the object name and the MenuActions key. A non-empty
// items makes a submenu. shortcut is applied only to plain actions.
struct Entry {
    const char* name;
    const char* caption; // "-" is a separator
    // The default member values let an entry be written with just a name and caption, as most of
    // the tree is.
    std::vector<Entry> items = {};
    bool hidden = false;
    const char* shortcut = nullptr;
};

// Sets the hidden field to true and leaves shortcut null, so a hidden entry never has a shortcut.
Entry hidden(const char* name, const char* caption, std::vector<Entry> items = {}) {
    return {name, caption, std::move(items), true};
}

const std::vector<Entry>& menuTree() {
    // This function-local static is built on the first call and then reused. Separator entries
    // have names too, because addEntry stores every action under its name. A '&' in a caption
    // marks Qt's menu mnemonic.
    static const std::vector<Entry> tree{
        {"mnuFile",
         "&File",
         {{"mnuPageSetUp", "Page Setup"},
          hidden("mnuRefundPatient", "Refund to other Patient"),
          {"mnuUserSettings", "User Settings"},
          {"mnuPrinterSettings",
           "Printer Settings",
           {{"mnuhpLaserJet", "hp LaserJet 1320"},
            {"mnuEpsonFX2180", "Epson FX-2180"},
            {"mnuOtherPrinter", "Other Printer"}}},
          {"mnuStandBy", "Standby Mode", {}, false, "Ctrl+L"},
          {"a", "-"},
          {"mnuExit", "Exit"}}},
        {"mnuVerification", "&Verification"},
        {"mnuAllocationOfPayment",
         "&Deposit Allocation",
         {{"mnuSubAllocationOfPayment", "Allocation of Deposit"},
          {"mnuAdjustmentCorrection", "Adjustment/Correction"}}},
        {"mnuReports",
         "&Reports",
         {{"mnuInPatients",
           "In Patient Reports",
           {{"mnuAdmissions", "List of Admissions With Final Bills"},
            {"mnuListofAdmissionByCompany", "List of Admissions by Company"},
            {"mnuDischarges", "List of Discharges for the Day"},
            {"mnuDischargesWithOpenBills", "&Discharges With Open Bills"},
            {"mnuCensusReport", "Daily Census Report", {}, false, "Ctrl+S"},
            {"mnuPatientWithDiscount", "List of Patients w/ Discount (By DischargeDate)"},
            {"mnuDailyReports",
             "Daily Reports",
             {{"mnuIncomeReport", "Income Report"},
              {"mnuIncomeSummary", "Income Report Summary"},
              {"mnuDoctorsIncome", "Doctor's Income Report"},
              {"mnuDailyProratation", "Dailly Proration Report"}}},
            {"mnuMonthlyReportsIn",
             "Monthly Reports",
             {{"DepartmentIncomeIn", "Departmental Income Report"},
              {"mnuDoctorsIncomeSummaryIn", "Doctor's Income Summary"},
              {"mnuDoctorsPerformance_PRV", "Doctor's Performance Report"}}}}},
          {"mnuOutPatient",
           "Out Patient Reports",
           {{"mnuOpdCensus",
             "List of Daily Census (All Patients)",
             {{"mnuDailyCensus", "Standand Format "},
              {"mnuOpdCensusByCompany", "Group By Company"},
              {"mnuOpdCensusByBalances", "Group By Balances"}}},
            {"mnuWithBills", "List of Daily Census (With Bills only)"},
            {"mnuListofDailyDischargesOPD", "List of Daily Discharges"},
            {"mnuListofDailyDischargesOPDPersonal", "List of Daily Discharges (w/out PHIC )"},
            hidden("mnuDischargeOPD", "Summary of Discharged Patient"),
            {"mnuDailyReportsOut",
             "Daily Reports",
             {{"mnuIncomeReportOut", "Income Report"},
              {"mnuIncomeSummaryOut", "Income Report Summary"},
              {"mnuDoctorsIncomeOut", "Doctor's Income Report"}}},
            {"mnuMonthlyReportsOut",
             "Monthly Reports",
             {{"mnuDepartmentalIncomeout", "Departmental Income Report"},
              {"mnuDoctorsIncomeSummaryOut", "Doctor's Income Summary"}}}}},
          {"mnuSeparator", "-"},
          {"mnuInpatientDailyRoomCharges",
           "Revenue Transactions",
           {{"mnuInpatientDailyRoomChargesInPatient", "In-Patient"},
            {"mnuInpatientDailyRoomChargesOutPatient", "Out-Patient"},
            {"mnuCash", "Cash"},
            {"mnuInpatientDailyRoomChargesAll", "All Patient"},
            {"mnuDispensed", "Dispensed Inventory Items"},
            {"mnuAcctSep", "-"},
            {"mnuAcct",
             "Accounting Copy",
             {{"mnuAcctIn", "In-Patient"},
              {"mnuAcctOut", "Out-Patient"},
              {"mnuAcctCash", "Cash"}}}}},
          {"mnuA", "-"},
          {"mnuListCashBasis", "Patients Account (10,000 and Up)"},
          {"mnuPatientAccountStatus", "&Patients Account Status Report"},
          {"mnuPersonalAccounts", "Personal &Accounts With Balances"},
          {"mnuCashBasisPatient",
           "Cash Basis Patients",
           {{"mnuCashBasisPatientPerDepartment", "Per Department"},
            {"mnuCashBasisPatientPerStation", "Per Station"},
            {"mnuCashBasisPatientAll", "All Patients"}}},
          hidden("mnuRequestList", "Request List"),
          hidden("mnuListOKPatients", "List of OK Patients"),
          hidden("mnuBilledPatients", "List of Billed Patients"),
          hidden("mnuPatientMedicare", "Patient's Medicare "),
          {"mnuDischargeNoticeStatus", "Patient Discharge Notice Status"},
          {"mnuB", "-"},
          {"mnuResident", "Resident Fund"},
          {"mnuSchedDisc",
           "Schedule of Discount",
           {{"mnuScheduleofDiscount", "In-Patient"}, {"mnuSchedDiscOut", "Out-Patient"}}},
          hidden("mnuSummaryDiscount", "Summary of Discount"),
          {"mnuDiscount",
           "Summary of Discount",
           {{"mnuSummaryofDiscount", "In-Patient"},
            {"mnuOutDiscount", "Out-Patient"},
            {"mnuCashDiscount", "Cash"}}},
          {"mnuWeeklyHospitalBill", "Weekly Hospital Bill"},
          {"mnuComparativeReport", "Comparative Report"},
          {"mnuDoctorsPerformance",
           "Doctors Performance",
           {{"mnuDoctorsPerformanceDaily", "Summary"},
            {"mnuDoctorsPerformanceMonthly", "Summary (190,000 and Up)"},
            {"mnuDoctorsPerformanceDailyDetailed", "Breakdown"}}},
          {"mnuiListofOverstayingPatients", "List of MGH"},
          {"mnuUnusedItems", "List of Unused Package Items"},
          {"mnuUnusedItemsDept", "Departmental Unused Package Items"},
          {"mnuPCSO",
           "PCSO Certificates",
           {{"mnuCert", "Procedure / Package"},
            {"mnuMRIProc", "MRI Procedure"},
            {"mnuPharmacy", "Pharmacy"},
            {"mnuRoom", "Room"}}},
          {"mnuQOR",
           "Quality Objective Report",
           {{"mnuQualityObj", "Part 1"}, {"mnuQORPart2", "Part 2"}}},
          hidden("mnuDischarge", "Summary of Discharged Patient"),
          {"mnuBillingDeposit_0", "Detailed Billing Deposit Monitoring"},
          {"mnuBillingDeposit_1", "Summary Billing Deposit Monitoring"},
          {"mnuBatchSOA", "Batch Statement of Account Report"},
          hidden("mnuLOA", "LOA Monitoring Report",
                 {{"mnuLOAIn", "In-Patient"}, {"mnuLOAOut", "Out-Patient"}}),
          hidden("mnuListNotice", "List of Patient's with Notices",
                 {{"mnuNoticePayment", "Notice for Payment"},
                  {"mnuNoticePatient", "Notice to Patient"},
                  {"mnuNoticeDoctor", "Notice to Doctor"}}),
          {"mnuDoctorBusinessVolume",
           "Doctor's Business Volume",
           {{"mnuBusinessVolume",
             "Summary",
             {{"mnuAttending", "Attending Doctor"},
              {"mnuPatientTypeAttending", "Attending Doctor - Per Patient Type"},
              {"mnuRequesting", "Requesting Doctor"},
              {"mnuPatientType", "Requesting Doctor - Per Patient Type"}}},
            {"mnuDoctorVolumeDetailed", "Detailed"},
            {"mnuDocVolumeV2Summary",
             "Summary Version 2",
             {{"mnuDocVolumeV2SummaryIn", "In - Patient"},
              {"mnuDocVolumeV2SummaryOut", "Out - Patient"}}},
            {"mnuDocVolumeV2Detailed",
             "Detailed Version 2",
             {{"mnuDocVolumeV2DetailedIn", "In - Patient"},
              {"mnuDocVolumeV2DetailedOut", "Out - Patient"}}}}},
          {"mnuListOfAccountBalance", "List Of Account Balance"}}},
        {"mnuBuildFile",
         "&Build File",
         {{"mnuBuildCoMaker", "Co-Maker"},
          hidden("mnuEditDiscountRates", "Discount Rates"),
          {"mnuClearance", "Clearance Cut-Off Time"}}},
        // The open child windows are listed below "User Logs" when the menu opens.
        {"mnuWindow", "&Window", {{"mnuUserLogs", "User Logs"}}},
    };
    return tree;
}

QAction* addEntry(QWidget* owner, const Entry& entry, MenuActions& menus) {
    const QString name = QString::fromLatin1(entry.name);
    const QString caption = QString::fromLatin1(entry.caption);
    QAction* action = nullptr;
    // The caption is tested first, so a "-" entry is always a separator and any items it had would
    // be ignored.
    if (caption == QLatin1String("-")) {
        action = new QAction(owner);
        action->setSeparator(true);
    } else if (!entry.items.empty()) {
        // The submenu is owned by its owner, the bar or the parent menu, so Qt deletes it along
        // with them, and its own entries are built with it as their owner.
        auto* menu = new QMenu(caption, owner);
        menu->setObjectName(name);
        for (const Entry& item : entry.items)
            menu->addAction(addEntry(menu, item, menus));
        // The menu's own action stands for the whole submenu in its parent, so hiding it hides the
        // submenu. Hidden mnuLOA takes In-Patient and Out-Patient out of view even though their
        // own actions stay visible.
        action = menu->menuAction();
    } else {
        action = new QAction(caption, owner);
        if (entry.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
    }
    // For a submenu this names the menu action as well as the QMenu, so both carry the entry's
    // name.
    action->setObjectName(name);
    action->setVisible(!entry.hidden);
    // Entries are stored after their children, so every leaf is stored before the submenu that
    // holds it.
    menus.insert(name, action);
    return action;
}

} // namespace

MenuActions buildMainMenu(QMenuBar* bar) {
    MenuActions menus;
    for (const Entry& entry : menuTree())
        bar->addAction(addEntry(bar, entry, menus));
    return menus;
}

QStringList menuCommands(const MenuActions& menus) {
    QStringList commands;
    // The result follows MenuActions' own iteration order, not the order of the tree.
    for (auto it = menus.cbegin(); it != menus.cend(); ++it)
        if (!it.value()->isSeparator() && !it.value()->menu())
            commands << it.key();
    return commands;
}

} // namespace app
