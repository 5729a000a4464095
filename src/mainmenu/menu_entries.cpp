/*
 * Builds the two tables the main menu runs from: one of report entries and one of window entries.
 * Small factory helpers each fill a ReportEntry for one launch shape (direct, picker, one-date,
 * dialog-printed, plain range, income, date range). Wrappers then set single flags on an entry
 * that is already built. makeReportEntries lists the rows, patches three of them by name and
 * appends the detailed deposit list. reportEntries and windowEntries build each table once, on
 * first call, and return const references that stay valid for the rest of the program.
 */
#include "mainmenu/menu_entries.h"

namespace mainmenu {

namespace {

using S = QStringList;

// The base of most factories. Input stays None and rights stays empty, so run skips the rights
// check and goes straight to print. The defaults give a busy cursor while the template loads and a
// modal viewer.
ReportEntry direct(const char* name, const char* file, S tokens, const char* title,
                   bool modal = true, Pointer pointer = Pointer::Screen) {
    ReportEntry e;
    e.name = QLatin1String(name);
    e.file = QLatin1String(file);
    e.tokens = std::move(tokens);
    e.title = QLatin1String(title);
    e.modal = modal;
    e.pointer = pointer;
    return e;
}

// Every picker row loads CashBasisPatients.rpt with no busy pointer. Its tokens must include RC or
// ST for the picked code; values maps both to the same code. Example: the station row's tokens
// become "2", "", the station code, then the address.
ReportEntry picker(const char* name, Input input, S tokens, const char* title) {
    ReportEntry e =
        direct(name, "CashBasisPatients.rpt", std::move(tokens), title, true, Pointer::Untouched);
    e.input = input;
    return e;
}

// One-date entries printed here: the dialog modal, the viewer modeless.
ReportEntry oneDate(const char* name, const char* title, const char* file, S tokens) {
    // The dialog is still shown modally by askOneDate, and the viewer opens modeless because modal
    // is false. reportType copies the title, so frmReportDate receives the title as its ReportType
    // property.
    ReportEntry e = direct(name, file, std::move(tokens), title, false);
    e.input = Input::OneDate;
    e.reportType = e.title;
    return e;
}

// Example: kind "I" gives the tokens d, A, "I", which values turns into the chosen date, the
// address and the letter I.
ReportEntry dailyByKind(const char* name, const char* title, const char* file, const char* kind) {
    return oneDate(name, title, file,
                   {"d", "A", QStringLiteral("\"%1\"").arg(QLatin1String(kind))});
}

// One-date entries whose dialog prints the list itself.
ReportEntry printedByDialog(const char* name, const char* reportType, bool dialogModal,
                            const char* rights = "") {
    // No file is set, so loadsReport is false. askOneDate opens frmReportDate with only ReportType
    // and returns false, so run never prints these rows. dialogModal picks between modal and
    // modeless showing. An empty rights value checks nothing; "AESK" requires one of those
    // letters.
    ReportEntry e;
    e.name = QLatin1String(name);
    e.rights = QLatin1String(rights);
    e.input = Input::OneDate;
    e.reportType = QLatin1String(reportType);
    e.dialogModal = dialogModal;
    e.printedByDialog = true;
    return e;
}

// The tokens ss and se read frmSelectDateRange's dates exactly as they come back. Example: kind
// "O" gives start, end, "O", address. The viewer opens modeless.
ReportEntry plainRange(const char* name, const char* file, const char* kind, const char* title) {
    ReportEntry e =
        direct(name, file, {"ss", "se", QStringLiteral("\"%1\"").arg(QLatin1String(kind)), "A"},
               title, false);
    e.input = Input::PlainRange;
    return e;
}

// No file is set, so run hands the whole job to frmIncomeReportDate through askIncome. reportType
// is set only for accounting rows. askIncome omits the ReportType property when it is empty, so
// other rows send only PatientType.
ReportEntry income(const char* name, const char* patientType, bool accounting) {
    ReportEntry e;
    e.name = QLatin1String(name);
    e.rights = QStringLiteral("AESK");
    e.input = Input::Income;
    e.patientType = QLatin1String(patientType);
    if (accounting)
        e.reportType = QStringLiteral("ACCOUNTING");
    return e;
}

// Pointer::MainWindow is not Screen, so print adds no BusyCursor. run's MainWindowBusy guard
// covers these rows instead. formType becomes the FormType property, and a non-empty report
// becomes the Report property.
ReportEntry dateRange(const char* name, int formType, const char* file, S tokens, const char* title,
                      const char* report = "") {
    ReportEntry e = direct(name, file, std::move(tokens), title, true, Pointer::MainWindow);
    e.input = Input::DateRange;
    e.formType = formType;
    e.report = QLatin1String(report);
    return e;
}

// Each wrapper takes the entry by value and returns the changed copy, so wrappers nest around a
// factory call, as in withTree(perItem(dateRange(...))). groupTree is passed on to ShowReport.
ReportEntry withTree(ReportEntry e) {
    e.groupTree = true;
    return e;
}

// templateFile loads this file instead of file only when the main window's PerItem is "1".
ReportEntry perItem(ReportEntry e, const char* perItemFile) {
    e.perItemFile = QLatin1String(perItemFile);
    return e;
}

// askDateRange then sends ItemDisabled = true to frmReportDateEntry.
ReportEntry itemDisabled(ReportEntry e) {
    e.itemDisabled = true;
    return e;
}

// The date-range parameter lists.
const S R{"s", "e", "C", "A", "U"};
// The same as R except that the company name is upper-cased (UC instead of C).
const S RU{"s", "e", "UC", "A", "U"};
// The literal [ALL] takes the third place, ahead of the company name and the address.
const S B{"s", "e", "\"[ALL]\"", "C", "A"};
const S P{"s", "e", "C", "A"};
// Example: K("I") gives start, end, I, company, address.
S K(const char* kind) {
    return {"s", "e", QStringLiteral("\"%1\"").arg(QLatin1String(kind)), "C", "A"};
}
// The officer token (FO or UFO) is added last, after the user's name. UFO upper-cases the stored
// finance officer.
S D(const char* officer) {
    return {"s", "e", "UC", "A", "U", QLatin1String(officer)};
}

// Passed as the report argument of dateRange, so frmReportDateEntry receives it as its Report
// property.
const char* const volume = "Business Volume";
const char* const volume2 = "Business Volume Version 2";

// Rows are built in this order, and registerMenuCommands adds them to the registry in the same
// order.
QVector<ReportEntry> makeReportEntries() {
    QVector<ReportEntry> rows{
        // Direct, the address alone.
        direct("mnuAdmissions", "AdmissionsWithClosedBills.RPT", {"A"},
               "List of Admissions With Closed Bills"),
        direct("mnuDischargesWithOpenBills", "DischargesWithOpenBills.rpt", {"A"},
               "Discharges With Open Bills"),
        direct("mnuCensusReport", "DailyCensus.RPT", {"A"}, "Daily Cenus Report"),
        direct("mnuDailyCensus", "ListOfDailyCensus.RPT", {"A"},
               "List of Daily Census(All Patients)"),
        direct("mnuOpdCensusByCompany", "ListOfDailyCensusGroupByCompany.RPT", {"A"},
               "List of Daily Census(All Patients)"),
        direct("mnuOpdCensusByBalances", "ListOfDailyCensusGroupByBalances.RPT", {"A"},
               "List of Daily Census(All Patients)"),
        direct("mnuWithBills", "ListOfDailyCensus_WithBills.RPT", {"A"},
               "List of Daily Census (With Bills Only)"),
        direct("mnuListCashBasis", "ListOfPatientsWith10000Up.RPT", {"A"},
               "List of Patients With Balance of 10,000.00 and Up"),
        direct("mnuListOfAccountBalance", "ListOfAccountStatus.rpt", {"A"},
               "List of Account Balance"),
        // Direct, each with its own list.
        direct("mnuDischargeNoticeStatus", "PatientDischargeNoticeStatus.rpt", {"\"\""},
               "Patient Discharge Notice Status", false),
        direct("mnuNoticePayment", "PatientCensuswithNotice.rpt", {"\"1\"", "C", "A"},
               "List of Patients with Notice"),
        direct("mnuNoticePatient", "PatientCensuswithNotice.rpt", {"\"2\"", "C", "A"},
               "List of Patients with Notice"),
        direct("mnuNoticeDoctor", "PatientCensuswithNotice.rpt", {"\"3\"", "C", "A"},
               "List of Patients with Notice"),
        direct("mnuBatchSOA", "SOA_BatchSummary.rpt", {"A", "TIN", "TEL"},
               "Batch Statement of Account Report", false),
        direct("mnuCashBasisPatientAll", "CashBasisPatientsAll.rpt", {"\"1\"", "\"\"", "\"\"", "A"},
               "List of All Cash Basis Patients", true, Pointer::Untouched),
        // Pickers.
        picker("mnuCashBasisPatientPerDepartment", Input::RevenuePicker,
               {"\"2\"", "RC", "\"\"", "A"}, "List of All Cash Basis Patients"),
        picker("mnuCashBasisPatientPerStation", Input::StationPicker, {"\"2\"", "\"\"", "ST", "A"},
               "List of All Cash Basis Patients - Per Station"),
        // One-date, printed here.
        dailyByKind("mnuIncomeReport", "Daily Income Report", "DailyAuditTrail.rpt", "I"),
        dailyByKind("mnuIncomeReportOut", "Daily Income Report", "DailyAuditTrail.rpt", "O"),
        dailyByKind("mnuIncomeSummary", "Daily Income Summary Report", "DailyIncomeSummary.rpt",
                    "I"),
        dailyByKind("mnuIncomeSummaryOut", "Daily Income Summary Report", "DailyIncomeSummary.rpt",
                    "O"),
        dailyByKind("mnuDoctorsIncome", "Doctor's Income Report", "DailyDoctorSummary.rpt", "I"),
        dailyByKind("mnuDoctorsIncomeOut", "Doctor's Income Report", "DailyDoctorSummary.rpt", "O"),
        oneDate("mnuDailyProratation", "Daily Proration Report", "DailyProration.rpt",
                {"d", "d", "A"}),
        // One-date, printed by the dialog.
        printedByDialog("mnuDischarges", "List of Daily Discharges", false),
        printedByDialog("mnuListofDailyDischargesOPD", "List of OPD Daily Discharges", false),
        printedByDialog("mnuListofDailyDischargesOPDPersonal",
                        "LIST OF OPD DAILY DISCHARGES W/OUT PHIC", false),
        printedByDialog("mnuPersonalAccounts", "Personal Accounts With Balances", true, "AESK"),
        printedByDialog("mnuBilledPatients", "List of Billed Patients", true),
        // Plain date range.
        plainRange("DepartmentIncomeIn", "MonthlyIncomeSummary.rpt", "I",
                   "Monthly Departmental Income Report"),
        plainRange("mnuDepartmentalIncomeout", "MonthlyIncomeSummary.rpt", "O",
                   "Monthly Departmental Income Report"),
        plainRange("mnuDoctorsIncomeSummaryIn", "MonthlyDoctorSummary.rpt", "I",
                   "Monthly Doctor's Income Report"),
        plainRange("mnuDoctorsIncomeSummaryOut", "MonthlyDoctorSummary.rpt", "O",
                   "Monthly Doctor's Income Report"),
        plainRange("mnuDoctorsPerformance_PRV", "DoctorsPerformanceReport.rpt", "I",
                   "Monthly Doctor's Income Report"),
        // Income: the dialog prints.
        income("mnuInpatientDailyRoomChargesInPatient", "I", false),
        income("mnuInpatientDailyRoomChargesOutPatient", "O", false),
        income("mnuCash", "C", false),
        income("mnuInpatientDailyRoomChargesAll", "A", false),
        income("mnuDispensed", "D", false),
        income("mnuAcctIn", "I", true),
        income("mnuAcctOut", "O", true),
        income("mnuAcctCash", "C", true),
        // Date range.
        dateRange("mnuResident", 2, "ResidentFund.rpt", R, "Resident's Fund"),
        dateRange("mnuWeeklyHospitalBill", 2, "WeeklyHospitalBillReport.rpt", R,
                  "Weekly Hospital Bill Report"),
        dateRange("mnuQualityObj", 2, "QualityObjectiveDischarges.rpt", R,
                  "Quality Objective Monitoring Sheet"),
        dateRange("mnuQORPart2", 2, "QualityObjectiveReport2.rpt", R,
                  "Quality Objective Monitoring Sheet"),
        dateRange("mnuBillingDeposit_1", 4, "DepositAccountsSummary.rpt", R,
                  "Billing Deposit Monitoring Summary"),
        dateRange("mnuComparativeReport", 3, "ComparativeReport.rpt", RU,
                  "Comparative Report of Hospital Billing"),
        dateRange("mnuPatientWithDiscount", 5, "ReportPatientWithDiscountByDcrDate.rpt", RU,
                  "List of Patient With Discount"),
        dateRange("mnuScheduleofDiscount", 2, "ScheduleofDiscounts.rpt", B,
                  "Schedule of Discounts Report"),
        dateRange("mnuSchedDiscOut", 2, "ScheduleofOPDiscounts.rpt", B,
                  "Schedule of Discounts Report"),
        dateRange("mnuSummaryofDiscount", 2, "SummaryofDiscounts.rpt", B,
                  "Summary of Discounts Report (In-Patient)"),
        dateRange("mnuOutDiscount", 2, "SummaryofOutDiscounts.rpt", B,
                  "Summary of Discounts Report (Out-Patient)"),
        dateRange("mnuCashDiscount", 2, "SummaryOfCashDiscounts.rpt", B,
                  "Summary of Discounts Report (CASH)"),
        withTree(perItem(dateRange("mnuAttending", 5, "DoctorBusinessVolume_Attending.rpt", B,
                                   "Doctor's Business Volume - Summary", volume),
                         "DoctorBusinessVolume_perDescription_Attending.rpt")),
        withTree(itemDisabled(dateRange("mnuPatientTypeAttending", 5,
                                        "DoctorBusinessVolumePerPatientTypeAttending.rpt", B,
                                        "Doctor's Business Volume - Per Patient Type", volume))),
        withTree(perItem(dateRange("mnuRequesting", 5, "DoctorBusinessVolume.rpt", B,
                                   "Doctor's Business Volume - Summary", volume),
                         "DoctorBusinessVolume_perDescription.rpt")),
        withTree(
            itemDisabled(dateRange("mnuPatientType", 5, "DoctorBusinessVolumePerPatientType.rpt", B,
                                   "Doctor's Business Volume - Per Patient Type", volume))),
        dateRange("mnuDoctorVolumeDetailed", 5, "DoctorBusinessVolumeDetailed.rpt", B,
                  "Doctor's Business Volume - Detailed"),
        dateRange("mnuLOAIn", 2, "LOAMonitoringReport.rpt", K("I"), "Schedule of Discounts Report"),
        dateRange("mnuLOAOut", 2, "LOAMonitoringReport.rpt", K("O"),
                  "Schedule of Discounts Report"),
        withTree(dateRange("mnuDocVolumeV2SummaryIn", 5, "DoctorBusinessVolumeV2.rpt", K("I"),
                           "Doctor's Business Volume - Summary Version 2", volume2)),
        withTree(dateRange("mnuDocVolumeV2SummaryOut", 5, "DoctorBusinessVolumeV2.rpt", K("O"),
                           "Doctor's Business Volume - Summary Version 2", volume2)),
        withTree(dateRange("mnuDocVolumeV2DetailedIn", 5, "DoctorBusinessVolumeDetailedV2.rpt",
                           K("I"), "Doctor's Business Volume - Detailed Version 2", volume2)),
        withTree(dateRange("mnuDocVolumeV2DetailedOut", 5, "DoctorBusinessVolumeDetailedV2.rpt",
                           K("O"), "Doctor's Business Volume - Detailed Version 2", volume2)),
        dateRange("mnuDoctorsPerformanceDaily", 4, "DailyDoctorsPerformance.rpt", D("FO"),
                  "Monthly Doctors Performance Report - Summary"),
        dateRange("mnuDoctorsPerformanceMonthly", 4, "DoctorsPerformance190000Up.rpt", D("UFO"),
                  "Monthly Doctors Performance Report"),
        dateRange("mnuDoctorsPerformanceDailyDetailed", 4, "DailyDoctorsPerformanceDetailed.rpt",
                  D("FO"), "Monthly Doctors Performance Report - Breakdown"),
        dateRange("mnuUnusedItems", 5, "ListOfUnusedPackageItems.rpt", P,
                  "List of Unused Package Items"),
        dateRange("mnuUnusedItemsDept", 5, "DepartmentalUnusedPackageItems.rpt", P,
                  "Unused Package Items"),
    };
    // These three fields have no factory parameter, so they are patched here by exact name match.
    // If an entry is renamed, it silently loses its patch.
    for (ReportEntry& e : rows) {
        // Only the revenue picker fills a name. Example: the title becomes "List of All Cash Basis
        // Patients" followed by one blank and the picked revenue name.
        if (e.name == QLatin1String("mnuCashBasisPatientPerDepartment"))
            e.titleWithPick = true;
        if (e.name == QLatin1String("mnuQORPart2")) {
            // After the main template, print loads a subreport named Summary, fed with the main
            // window's start and end dates.
            e.subreport = QStringLiteral("Summary");
            e.subreportTokens = {"s", "e"};
        }
        // askDateRange then sends CutOffShown = true.
        if (e.name == QLatin1String("mnuBillingDeposit_1"))
            e.cutOffShown = true;
    }
    // The detailed deposit list: rights first, no busy pointer, the default after loading.
    ReportEntry deposits =
        direct("mnuBillingDeposit_0", "DepositAccountsDetailed.rpt", {"C", "A", "U"},
               "Billing Deposit Monitoring Detailed", true, Pointer::DefaultAfter);
    // Appended after the patch loop, so it never passes through it. run checks these rights before
    // anything else, and DefaultAfter means print sets no busy cursor.
    deposits.rights = QStringLiteral("AESK");
    rows.push_back(deposits);
    return rows;
}

// The entry lambda defaults to a modal window. Each property pair is set on the window, in order,
// before it is shown; an empty list sets nothing.
QVector<WindowEntry> makeWindowEntries() {
    using app::Showing;
    const auto entry = [](const char* name, const char* window, app::WindowProperties properties,
                          Showing showing = Showing::Modal) {
        return WindowEntry{QLatin1String(name), QLatin1String(window), std::move(properties),
                           showing};
    };
    return {
        entry("mnuVerification", "frmVerification", {}),
        entry("mnuSubAllocationOfPayment", "frmShowAllocation", {{"FormType", "P"}}),
        entry("mnuAdjustmentCorrection", "frmShowAllocation", {{"FormType", "A"}}),
        entry("mnuBuildCoMaker", "frmCoMakerEntry", {}),
        entry("mnuEditDiscountRates", "frmDiscountRates", {}),
        entry("mnuClearance", "frmClearanceTime", {}),
        entry("mnuListofAdmissionByCompany", "frmAging",
              {{"ReportType", QStringLiteral("List of Admissions")}}),
        entry("mnuPatientAccountStatus", "frmAccountStatusReport", {}),
        entry("mnuiListofOverstayingPatients", "frmListOfOverStayingPatients", {}),
        entry("mnuCert", "frmCertificate", {{"ReportType", 1}}),
        entry("mnuMRIProc", "frmCertificate", {{"ReportType", 2}}),
        entry("mnuRoom", "frmAdmCertificate", {{"ReportType", 3}}, Showing::Modeless),
        // The window shows its drug frame for kind 4 itself.
        entry("mnuPharmacy", "frmAdmCertificate", {{"ReportType", 4}}, Showing::Modeless),
    };
}

} // namespace

const QVector<ReportEntry>& reportEntries() {
    // A function-local static, built once on first call, with thread-safe initialisation under
    // C++11. The registry's lambdas capture rows by reference, which is valid only because this
    // table lives until the program exits.
    static const QVector<ReportEntry> rows = makeReportEntries();
    return rows;
}

const QVector<WindowEntry>& windowEntries() {
    // Built once and kept for the program's life, like the report table, so references into it
    // stay valid.
    static const QVector<WindowEntry> rows = makeWindowEntries();
    return rows;
}

} // namespace mainmenu
