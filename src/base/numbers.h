#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace base {

class Money;

// The number at the start of the text, as BASIC's Val reads it: blanks are skipped anywhere,
// reading stops at the first character that cannot continue the number ("2,500" gives 2),
// and no number at all gives 0.
double leadingNumber(const QString& text);

// The whole text as a number (en-US: "," thousands, "." decimal, surrounding blanks allowed);
// nullopt when it is not numeric.
std::optional<double> parseNumber(const QString& text);
// parseNumber, with non-numeric text counting as 0.
double toNumber(const QString& text);

// BASIC IsNumeric: true when parseNumber accepts the text.
bool isNumeric(const QString& text);
// Numbers are numeric, text is judged as above, null and everything else is not.
bool isNumeric(const QVariant& value);

// Banker's rounding as BASIC's Round does it (2.5 -> 2, 3.5 -> 4), decided on the value's
// 15-significant-digit decimal text so 0.125 counts as a tie.
double roundHalfEven(double value, int decimals);

// BASIC Format for numbers, rounding half away from zero. Understands the named formats
// (General Number, Currency, Fixed, Standard, Percent, Yes/No, True/False, On/Off) and
// patterns built from 0 # , . % with literal text, quotes and backslash escapes, with optional
// ";" sections for negative and zero values. An empty pattern is General Number.
QString formatNumber(double value, const QString& pattern);
QString formatNumber(const Money& value, const QString& pattern);

// BASIC CStr for a double: up to 15 significant digits, no trailing zeros ("12", "-0.25").
QString generalNumber(double value);

} // namespace base
