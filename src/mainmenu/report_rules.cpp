/*
 * Holds the report dialogs' rules as plain functions: a clock that can be overridden for today,
 * the default date range for each form type, which report names the one-date dialog prints itself
 * and with what parameters, and the file, parameter list and title of the daily revenue report
 * built from the dialog's choices. Nothing here touches a window or the database. Callers pass in
 * the dialog's values and get back file names, titles and positional parameter lists.
 */
#include "mainmenu/report_rules.h"

namespace mainmenu {

namespace {

// A function-local static, so every caller shares one override; an empty function means no
// override is set.
std::function<QDate()>& clock() {
    static std::function<QDate()> today;
    return today;
}

} // namespace

QDate workstationToday() {
    // Falls back to the system date whenever no clock is set, including after an empty function
    // has been set to reset it.
    return clock() ? clock()() : QDate::currentDate();
}

void setWorkstationClock(std::function<QDate()> today) {
    clock() = std::move(today);
}

// Form type 2 gives the seven days before today up to today. Type 3 gives the calendar half-year
// holding today: a day in June gives January 1 to June 30, and one in July gives July 1 to
// December 31. Type 4 runs from the first of today's month up to today. Any other type gives today
// alone.
DateRange defaultRange(int formType, const QDate& today) {
    switch (formType) {
    case 2:
        return {today.addDays(-7), today};
    case 3:
        if (today.month() <= 6)
            return {QDate(today.year(), 1, 1), QDate(today.year(), 6, 30)};
        return {QDate(today.year(), 7, 1), QDate(today.year(), 12, 31)};
    case 4:
        return {QDate(today.year(), today.month(), 1), today};
    default:
        return {today, today};
    }
}

bool offersPerItem(int formType, const QString& report) {
    // An exact, case-sensitive match on the report name, and only for form type 5.
    return formType == 5 && report == QLatin1String("Business Volume");
}

std::optional<ReportCall> oneDateReport(const QString& reportType, const QString& date,
                                        const QString& address) {
    // Names are matched upper-cased, so the dialog's casing does not matter. The first two reports
    // get fixed titles, while the discharge lists keep the caller's own text as their title.
    const QString name = reportType.toUpper();
    if (name == QLatin1String("PERSONAL ACCOUNTS WITH BALANCES"))
        return ReportCall{QStringLiteral("PersonalAccountsWithBalances.rpt"),
                          {date, address},
                          QStringLiteral("Personal Accounts With Balances")};
    if (name == QLatin1String("LIST OF BILLED PATIENTS"))
        return ReportCall{QStringLiteral("ListOfBilledPatients.rpt"),
                          {date, address},
                          QStringLiteral("List of Billed Patients")};
    // The discharge lists take the address before the date, unlike the two reports above, and add
    // a third parameter: "1" for this list and "0" for both outpatient lists.
    if (name == QLatin1String("LIST OF DAILY DISCHARGES"))
        return ReportCall{QStringLiteral("DischargesForTheDay.RPT"),
                          {address, date, QStringLiteral("1")},
                          reportType};
    if (name == QLatin1String("LIST OF OPD DAILY DISCHARGES"))
        return ReportCall{QStringLiteral("DischargesForTheDay.RPT"),
                          {address, date, QStringLiteral("0")},
                          reportType};
    if (name == QLatin1String("LIST OF OPD DAILY DISCHARGES W/OUT PHIC"))
        return ReportCall{QStringLiteral("DischargesForTheDayPersonal.RPT"),
                          {address, date, QStringLiteral("0")},
                          reportType};
    return std::nullopt;
}

QString revenueFile(const RevenueChoice& c, const QString& clientCode) {
    const bool kwjOC = clientCode == QLatin1String("KWJ") && c.code == QLatin1String("OC");
    const bool dispensed = c.patientType == QLatin1String("D");
    const bool accounting = c.reportType == QLatin1String("ACCOUNTING");
    // Net amounts ignore both patient type and report type. A summary always gets the one summary
    // file, and a detailed report varies only for client KWJ with code OC.
    if (c.amounts == Amounts::Net) {
        if (c.layout == Layout::Summary)
            return QStringLiteral("DailyRevenueChargesSummary.rpt");
        return kwjOC ? QStringLiteral("DailyRevenueChargesOC.rpt")
                     : QStringLiteral("DailyRevenueCharges.rpt");
    }
    // The checks run in a fixed order and the first that holds wins. For example, a gross detailed
    // choice with patient type "D" and report type "ACCOUNTING" gets the Dispensed file, not the
    // accounting one.
    if (c.layout == Layout::Detailed) {
        if (kwjOC)
            return QStringLiteral("DailyRevenueChargesGrossOC.rpt");
        if (dispensed)
            return QStringLiteral("DailyRevenueChargesGross_Dispensed.rpt");
        if (accounting)
            return QStringLiteral("DailyRevenueChargesGross_Acctng.rpt");
        return QStringLiteral("DailyRevenueChargesGross.rpt");
    }
    // The gross summary has no KWJ/OC variant, and dispensed again outranks accounting.
    if (dispensed)
        return QStringLiteral("DailyRevenueChargesSummaryGrossDispensed.rpt");
    if (accounting)
        return QStringLiteral("DailyRevenueChargesSummaryGross_Acctng.rpt");
    return QStringLiteral("DailyRevenueChargesSummaryGross.rpt");
}

QVariantList revenueValues(const RevenueChoice& c) {
    // "All" prints every code even when a code was typed before it was chosen.
    const QString code = c.allCodes || c.code.isEmpty() ? QStringLiteral("ALL") : c.code;
    // An empty code box also sends "ALL". The parameter order is start date, code, patient type,
    // end date, then "Y" or "N" for tax.
    return {c.startDate, code, c.patientType, c.endDate,
            c.withTax ? QStringLiteral("Y") : QStringLiteral("N")};
}

QString revenueTitle(Layout layout) {
    // Any layout other than Detailed gets the summary title.
    return layout == Layout::Detailed ? QStringLiteral("Daily Income Charges Report - Detailed")
                                      : QStringLiteral("Daily Income Charges Report - Summary");
}

} // namespace mainmenu
