#pragma once

#include "base/money.h"

#include <QString>

class QLineEdit;

namespace app {

// Typed text as a number: the whole text when numeric (signs, blanks and thousands
// separators allowed), else 0.
double ToDouble(const QString& text);
// The same as an amount, rounded half to even to four places; raises beyond the money range.
base::Money ToCurrency(const QString& text);

// Every apostrophe doubled, for a text literal inside SQL.
QString FixQuotes(const QString& text);
// `text` right-aligned to `length` with the first character of `padChar` (which is cut to that
// character); text longer than `length` is cut; an empty pad leaves the text as it is.
QString PadString(const QString& text, QString& padChar, int length);
// Length without leading and trailing blanks.
int TrimLen(const QString& text);
QString TrimUpper(const QString& text);
QString NumericChars();
QString AlphaChars();
// Cuts `text` to its first character; true when that is a letter A to Z in either case.
bool IsAlpha(QString& text);
// True for an empty or blank text and for a date from 01/01/1998 on; otherwise says
// "Invalid date!" and returns false.
bool IsValidDate(const QString& text);
// Selects the whole text of the box, for when it gets the focus.
void SelectAllText(QLineEdit* box);

} // namespace app
