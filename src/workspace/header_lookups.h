#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// The small look-ups that fill a workspace's header, caption, notices and pickers, each one
// statement on the session's connection. None traps a failure.
namespace workspace {

// "DR. " first name, middle initial and ".", last name of the admission's attending doctor;
// "" when the admission has no row.
QString GetAttendingDr(const QString& idNum);
// The admission's or visit's package name; "" without one.
QString GetPackageName(const QString& idNum);
// The business class of the account's company, the company's name when it has no class,
// "PERSONAL" when the account is no company.
QString GetBusinessClass(const QString& accountNum);
// The window caption: business class, and the package in brackets when there is one.
QString windowCaption(const QString& businessClass, const QString& packageName);
// The admission's medicare type; nullopt when none is recorded.
std::optional<QString> LoadMedicareType(const QString& idNum);
// The admission's or visit's control number ("" when NULL); nullopt without a row.
std::optional<QString> LoadIPDControlNum(const QString& idNum);
// The account is split among several paying companies: a numeric number is an admission,
// any other a visit.
bool isCompanyMultiple(const QString& idNum);
// The name printed as the statements' preparer: the stored one, `userName` when none is
// stored, "" when the admission has no row.
QString GetSOAUserName(const QString& idNum, const QString& userName);
// The company of the admission's second account; "" when none.
QString GetAccountNum1Company(const QString& idNum);
// The admission is a VIP's.
bool isVip(const QString& idNum);
// The admission's or visit's PHIC-ready mark (0, 1 or 2); nullopt without a row.
std::optional<int> phicReady(const QString& idNum);
// The admission's billing date; nullopt without a row, a null date when not set.
std::optional<QDateTime> storedBillingDate(const QString& idNum);

// The server's clock, read through the revenue-code table; nullopt when that has no row.
std::optional<QDateTime> serverDateTime();
// The server's time one hour ahead and ten minutes ahead, "HH:mm:ss".
QString GetClearanceTime();
QString GetServerTime();
// A time of day as those two give it.
inline QTime timeOfDay(const QString& text) {
    return QTime::fromString(text, QStringLiteral("HH:mm:ss"));
}
QString clockAhead(const QTime& now, int seconds);

// What the claim form 1 notice does to a toolbar. The out-patient workspaces leave out the
// client's own rule (`clientRule` false).
enum class Form1Notice { Leave, Add, ReplaceAll };
Form1Notice form1Notice(const QString& clientCode, const QString& idNum, bool toolbarEmpty,
                        bool clientRule = true);

} // namespace workspace
