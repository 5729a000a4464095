/*
 * Gives components their start-up connection, raising DbError when none was handed over yet.
 */
#include "components/connected_component.h"

#include "db/db_error.h"

namespace components {

db::Connection& ConnectedComponent::connection() const {
    if (!m_connection)
        throw db::DbError(QStringLiteral("The component has no connection."));
    return *m_connection;
}

} // namespace components
