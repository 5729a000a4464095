/*
 * Builds the argument lists that one search procedure takes for each kind of session-log lookup,
 * turns its rows into LogRow values, and picks the report parameters for each print choice. Each
 * argument list leads with its own code: "2" for one login, "3" for a date range, "4" for a user
 * and "5" for an admission. A date range is widened to the end of its last day. The search-box
 * helpers filter typed keys and find the list row to jump to.
 */
#include "app/user_logs.h"

#include "app/text_helpers.h"
#include "base/convert.h"
#include "base/dates.h"
#include "db/connection.h"
#include "ui/key_filter.h"

namespace app::userlogs {

namespace {

const QString kSearchUser = QStringLiteral("Billing..sp_Billing_Search_User");

QString wholeDay(const QString& endDate) {
    // Appends the day's last moment to the end date text, so a login at any time on that day still
    // falls within the range.
    return endDate + QStringLiteral(" 23:59:59.99");
}

// Strips only leading spaces; trailing blanks and other whitespace stay, unlike trimmed().
QString withoutLeadingBlanks(const QString& text) {
    qsizetype from = 0;
    while (from < text.size() && text[from] == QLatin1Char(' '))
        ++from;
    return text.mid(from);
}

QString timeText(const QVariant& value) {
    // A value that does not parse as a date-time is shown as its raw text rather than dropped.
    const auto parsed = base::parseDateTime(base::toText(value));
    return parsed ? base::formatDateTime(*parsed, loginTimeFormat()) : base::toText(value);
}

// These keys grow the type-ahead prefix: digits, letters and the characters "-., ". Other keys
// leave the text as it is.
bool extendsTheText(int key) {
    const QChar c(key);
    return c.isDigit() || c.isLetter() || QStringLiteral("-., ").contains(c);
}

} // namespace

QString loginTimeFormat() {
    return QStringLiteral("MM/dd/yyyy hh:mm:ss AM/PM");
}

QVariantList rangeArguments(const QString& startDate, const QString& endDate) {
    // The second slot is empty because a range search names no user.
    return {QStringLiteral("3"), QString(), startDate, wholeDay(endDate)};
}

QVariantList userArguments(const QString& searchText, const QString& startDate,
                           const QString& endDate) {
    return {QStringLiteral("4"), withoutLeadingBlanks(searchText), startDate, wholeDay(endDate)};
}

QVariantList admissionArguments(const QString& searchText, const QString& startDate,
                                const QString& endDate) {
    return {QStringLiteral("5"), withoutLeadingBlanks(searchText), startDate, wholeDay(endDate)};
}

QVariantList loginArguments(const QString& employeeId, const QString& loginDate) {
    // The last slot is empty because a single login has no end date; both given values are
    // trimmed.
    return {QStringLiteral("2"), employeeId.trimmed(), loginDate.trimmed(), QString()};
}

QVector<LogRow> search(db::Connection& connection, const QVariantList& arguments) {
    QVector<LogRow> rows;
    // LogoutDate is tested for NULL first, so a session that is still open shows "" rather than
    // whatever timeText makes of a NULL.
    for (db::Recordset rs = connection.call(kSearchUser, arguments); !rs.eof(); rs.next())
        rows.push_back({rs.text("EmployeeID"), rs.text("Name"), timeText(rs.field("LoginDate")),
                        rs.isNull("LogoutDate") ? QString() : timeText(rs.field("LogoutDate")),
                        rs.text("Remarks")});
    return rows;
}

// Every choice yields six values, with the company name and address last; slots a choice does not
// use are empty strings.
QVariantList reportParameters(PrintChoice choice, const PrintInputs& in) {
    switch (choice) {
    case PrintChoice::AllLogs:
        return {QStringLiteral("3"),  QString(),  in.startDate,
                wholeDay(in.endDate), in.company, in.companyAddress};
    case PrintChoice::UserLogs:
        return {QStringLiteral("1"), in.searchText.trimmed(), QString(), QString(),
                in.company,          in.companyAddress};
    case PrintChoice::SelectedLog:
        return {QStringLiteral("2"), in.userId,  in.loginDate,
                QString(),           in.company, in.companyAddress};
    }
    // Reached only for a value outside the enum; it gives an empty list.
    return {};
}

QString dateBoxText(const QString& maskedText) {
    // Any digit keeps the whole masked text, mask characters included; a box showing only its mask
    // reads as "".
    for (const QChar c : maskedText)
        if (c.isDigit())
            return maskedText;
    return {};
}

int FilterSeparator(const QString& text, int key) {
    if (!text.trimmed().isEmpty())
        return key == ',' && text.contains(QLatin1Char(',')) ? 0 : key;
    return key == ',' || key == ' ' ? 0 : key;
}

int filterSearchKey(const QString& text, int key) {
    const auto search =
        ui::KeyRules().upperCased().only(NumericChars() + AlphaChars() + QStringLiteral(",.-/ "));
    // The single key is run through the rules; a key they reject comes back empty and becomes 0
    // before the separator rules apply.
    const auto kept = ui::filteredText(search, QString(QChar(key)));
    return FilterSeparator(text, kept ? kept->at(0).unicode() : 0);
}

std::optional<int> typeAheadRow(const QStringList& employeeIds, const QString& text, int key) {
    QString prefix = text;
    // For example, text "AB" with key 'C' searches for "ABC"; a key that does not extend the text
    // searches with the text as it stands.
    if (extendsTheText(key))
        prefix += QChar(key);
    else if (TrimLen(text) < 2)
        return employeeIds.isEmpty() ? std::nullopt : std::optional<int>(0);
    // The first match in list order wins; each row is trimmed and upper-cased, then compared
    // against the prefix as typed.
    for (int row = 0; row < employeeIds.size(); ++row)
        if (TrimUpper(employeeIds[row]).startsWith(prefix))
            return row;
    return std::nullopt;
}

} // namespace app::userlogs
