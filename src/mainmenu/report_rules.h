#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// The rules of the report date dialogs, apart from their windows.
namespace mainmenu {

// The workstation's today; tests fix it.
QDate workstationToday();
// Replaces the clock until reset with an empty function.
void setWorkstationClock(std::function<QDate()> today);

// The range the report date-range dialog starts on, by the caller's FormType.
struct DateRange {
    QDate from;
    QDate to;
};
DateRange defaultRange(int formType, const QDate& today);
// "per Item" is offered to the business-volume summaries alone.
bool offersPerItem(int formType, const QString& report);

// A report the one-date dialog prints itself.
struct ReportCall {
    QString file;
    QVariantList values;
    QString title;
};
// nullopt for a name the caller prints with the date handed back.
std::optional<ReportCall> oneDateReport(const QString& reportType, const QString& date,
                                        const QString& address);

// The income and revenue dialog's choices.
enum class Amounts { Net, Gross };
enum class Layout { Detailed, Summary };
struct RevenueChoice {
    Amounts amounts = Amounts::Gross;
    Layout layout = Layout::Detailed;
    bool allCodes = true;
    QString code; // the code box as it stands
    QString patientType;
    QString reportType;
    QString startDate; // "MM/dd/yyyy"
    QString endDate;
    bool withTax = false;
};
QString revenueFile(const RevenueChoice& choice, const QString& clientCode);
QVariantList revenueValues(const RevenueChoice& choice);
QString revenueTitle(Layout layout);

} // namespace mainmenu
