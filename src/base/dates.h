#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace base {

// BASIC Format for dates, with English month and day names whatever the machine's locale.
// Tokens are case-insensitive: d dd ddd dddd ddddd dddddd, w ww, m mm mmm mmmm, q, y yy yyyy,
// h hh, n nn, s ss, c, ttttt, AM/PM am/pm A/P a/p AMPM. m/mm mean minutes right after an hour
// or right before a seconds token; hours are 24-hour unless an AM/PM token is present.
// Named formats: General Date (also the empty pattern), Long Date, Medium Date, Short Date,
// Long Time, Medium Time, Short Time. An invalid value formats as "".
QString formatDateTime(const QDateTime& value, const QString& pattern);
QString formatDateTime(const QDate& value, const QString& pattern);

// A day and a time of day as written, in no time zone: reading one consults no zone's rules,
// which a report or list pays for every cell. Shown as the local time it is.
struct DateAndTime {
    QDate date;
    QTime time;
};
QString formatDateTime(const DateAndTime& value, const QString& pattern);

// Reads the forms the program and the database write: M/d/yyyy with an optional
// h:mm[:ss[.ff]] [AM/PM], and yyyy-MM-dd with an optional HH:mm[:ss[.fff]] after a blank or "T".
// nullopt for anything else and for impossible dates.
std::optional<QDateTime> parseDateTime(const QString& text);
// The same reading without making a local time of it.
std::optional<DateAndTime> parseDateAndTime(const QString& text);
bool isDate(const QString& text);

// A date as the database stores it ("yyyy-MM-dd" with an optional time) in the system's form
// (General Date); any other text stays as it is.
QString shownDate(const QString& stored);

// Storage forms: "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"; and the US form "MM/dd/yyyy".
QString sqlDate(const QDate& date);
QString sqlDateTime(const QDateTime& value);
QString usDate(const QDate& date);

// A day as bound to a date column: NULL when there is none ("" or blanks).
QVariant dateOrNull(const QString& day);

} // namespace base
