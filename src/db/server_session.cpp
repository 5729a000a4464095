#include "db/server_session.h"

#include "db/server_address.h"

namespace db {

QStringList serverSessionSetup() {
    return {
        // Unqualified names are Billing's, as on a data folder.
        QStringLiteral("SET search_path = billing, public"),
        // "already exists, skipping" and the like are no news to the clerk.
        QStringLiteral("SET client_min_messages = warning"),
        QStringLiteral("SET tcp_keepalives_idle = 10"),
        QStringLiteral("SET tcp_keepalives_interval = 5"),
        QStringLiteral("SET tcp_keepalives_count = 3"),
    };
}

SessionEnd sessionEndOf(const QString& sqlState) {
    if (sqlState == QLatin1String("25P03"))
        return SessionEnd::TimedOut;
    // Class 08 is the connection's; 57P01-57P03: shut down, crashed, or not accepting yet.
    if (sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
        sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03"))
        return SessionEnd::Ended;
    return SessionEnd::None;
}

QString unreachableServerText(const ServerAddress& address, const QString& why) {
    return QStringLiteral("The database server %1 cannot be reached as user %2 (%3). Check that "
                          "the server runs and that VELMAR_DATABASE names it; the password comes "
                          "from PGPASSWORD or ~/.pgpass.")
        .arg(address.shown(), address.user.isEmpty() ? QStringLiteral("(default)") : address.user,
             why);
}

} // namespace db
