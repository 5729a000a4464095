#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

// The rules of the user logs window, apart from its widgets: what it asks the session log for,
// what it prints, and how typing in its search box moves through the list.
namespace app::userlogs {

// One login of the session log as the window shows it; dates in loginTimeFormat(), a missing
// value as "".
struct LogRow {
    QString employeeId;
    QString name;
    QString loginDate;
    QString logoutDate;
    QString remarks;
};

// With seconds, so that a login time shown in the list finds its row again.
QString loginTimeFormat();

// The arguments of Billing..sp_Billing_Search_User for each search. Dates are the texts of the
// date boxes; the end date covers its whole day.
QVariantList rangeArguments(const QString& startDate, const QString& endDate);
QVariantList userArguments(const QString& searchText, const QString& startDate,
                           const QString& endDate);
QVariantList admissionArguments(const QString& searchText, const QString& startDate,
                                const QString& endDate);
QVariantList loginArguments(const QString& employeeId, const QString& loginDate);

QVector<LogRow> search(db::Connection& connection, const QVariantList& arguments);

// The print choices of the window and the values listuserlogs.rpt takes for each.
enum class PrintChoice { AllLogs, UserLogs, SelectedLog };
struct PrintInputs {
    QString startDate;
    QString endDate;
    QString searchText;
    QString userId;
    QString loginDate;
    QString company;
    QString companyAddress;
};
QVariantList reportParameters(PrintChoice choice, const PrintInputs& inputs);

// A masked date box with no digits typed reads as "".
QString dateBoxText(const QString& maskedText);

// For a list typed with separators: a comma is swallowed when the text already holds one, and
// on an empty text a comma or a blank is swallowed.
int FilterSeparator(const QString& text, int key);
// The key the search box keeps (0 drops it): digits, capital letters, ",.-/ " and the editing
// keys, with the separator rules of a typed list.
int filterSearchKey(const QString& text, int key);

// The list row (0 = first) that typing `key` into a box holding `text` selects, among rows
// whose first shown column is `employeeIds`; nullopt leaves the list as it is.
std::optional<int> typeAheadRow(const QStringList& employeeIds, const QString& text, int key);

} // namespace app::userlogs
