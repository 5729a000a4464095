#pragma once

#include <QString>
#include <QVariant>

namespace app {

// The out-patient password guarding the user logs: exact, letter case counts; a NULL stored
// password never matches.
bool opdPasswordMatches(const QVariant& stored, const QString& typed);

// The package password: the upper-cased entry equals " TORVINE" (with its leading blank).
bool packagePasswordMatches(const QString& typed);

// A password the caller hands over, compared without regard to letter case; an empty one
// accepts an empty entry.
bool confirmationPasswordMatches(const QString& expected, const QString& typed);

} // namespace app
