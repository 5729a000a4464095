#pragma once

#include <QString>

namespace app {

// What callers show when CheckUserRights refuses.
inline QString notAllowedMessage() {
    return QStringLiteral("Sorry you are not allowed to process this option");
}

// The letters the workspace's Update Bill and Adjust Bill ask for; a save elsewhere that posts
// or changes money or a patient's record asks for them too.
inline QString postingRights() {
    return QStringLiteral("ACET");
}

// True when any letter of `rights` (an action's code such as "ACET") is among the session
// user's right letters; upper and lower case are different letters. An empty code is refused.
bool CheckUserRights(const QString& rights);

// Says notAllowedMessage() with the information icon and the application's title.
void refuseNotAllowed();

// CheckUserRights for a command the user has started, saying refuseNotAllowed() when it refuses;
// the caller then writes nothing.
bool mayProcess(const QString& rights);

} // namespace app
