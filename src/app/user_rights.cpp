#include "app/user_rights.h"

#include "app/program_state.h"
#include "components/current_user.h"

#include <algorithm>

namespace app {

bool CheckUserRights(const QString& rights) {
    const QString held = gCurrentUser->UserRights();
    return std::any_of(rights.begin(), rights.end(),
                       [&held](QChar letter) { return held.contains(letter, Qt::CaseSensitive); });
}

} // namespace app
