#pragma once

#include <QString>

namespace app {

// What callers show when CheckUserRights refuses.
inline QString notAllowedMessage() {
    return QStringLiteral("Sorry you are not allowed to process this option");
}

// True when any letter of `rights` (an action's code such as "ACET") is among the session
// user's right letters; upper and lower case are different letters. An empty code is refused.
bool CheckUserRights(const QString& rights);

} // namespace app
