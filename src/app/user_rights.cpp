/*
 * Tests the session user's right letters against an action's code and shows the standard refusal
 * when none of them match.
 */
#include "app/user_rights.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "components/current_user.h"
#include "ui/prompts.h"

#include <algorithm>

namespace app {

bool CheckUserRights(const QString& rights) {
    const QString held = gCurrentUser->UserRights();
    // An empty `rights` has nothing to match, so any_of yields false.
    return std::any_of(rights.begin(), rights.end(),
                       [&held](QChar letter) { return held.contains(letter, Qt::CaseSensitive); });
}

void refuseNotAllowed() {
    ui::message(applicationTitle(), notAllowedMessage(), ui::Icon::Information);
}

bool mayProcess(const QString& rights) {
    if (CheckUserRights(rights))
        return true;
    refuseNotAllowed();
    return false;
}

} // namespace app
