/*
 * Returns the current user's connection, looked up at each call so that a replacement login is
 * picked up. It throws DbError before anyone has logged in.
 */
#include "app/session.h"

#include "app/program_state.h"
#include "components/current_user.h"
#include "db/db_error.h"

namespace app {

db::Connection& session() {
    if (!gCurrentUser)
        throw db::DbError(QStringLiteral("The user has not logged in."));
    return gCurrentUser->SQLConnection();
}

} // namespace app
