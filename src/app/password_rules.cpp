/*
 * The checks compare text after toString or toUpper; the package check upper-cases only the entry,
 * so its fixed value must itself be upper case to match.
 */
#include "app/password_rules.h"

namespace app {

bool opdPasswordMatches(const QVariant& stored, const QString& typed) {
    return !stored.isNull() && stored.toString() == typed;
}

bool packagePasswordMatches(const QString& typed) {
    return typed.toUpper() == QLatin1String(" TORVINE");
}

bool confirmationPasswordMatches(const QString& expected, const QString& typed) {
    return typed.toUpper() == expected.toUpper();
}

} // namespace app
