#pragma once

#include <QString>
#include <QVariant>

namespace base {

// The reading rules for values that come from the database or the screen, where a column may
// be null and an amount may arrive as text.

// BASIC CStr: null -> "", doubles without trailing zeros, booleans as "True"/"False", dates in
// General Date form.
QString toText(const QVariant& value);
// Yes/no columns: numbers are true when not zero, text is true for "True" (any case) or
// non-zero numeric text; null and any other text are false.
bool toBool(const QVariant& value);
// BASIC CInt: rounded half to even, clamped to the int range; null and non-numeric give 0.
// A boolean true gives 1, as the database's bit columns store it.
int toInt(const QVariant& value);
// Null and non-numeric give 0.
double toDouble(const QVariant& value);

} // namespace base
