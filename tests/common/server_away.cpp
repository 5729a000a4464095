/*
 * Makes the server look down by using a second connection, to the postgres database, to bar new
 * connections to the test database. It then ends the workstation's backend. The bar is lifted on
 * destruction.
 */
#include "server_away.h"

#include <QThread>

namespace testkit {

namespace {

QString currentDatabase(db::Connection& c) {
    return c.scalar("SELECT current_database()").toString();
}

} // namespace

ServerAway::ServerAway(db::Connection& admin, db::Connection& workstation)
    : m_database(currentDatabase(admin)),
      m_maintenance(QString(admin.dataFolder())
                        .replace("/" + m_database + "?", QStringLiteral("/postgres?"))) {
    m_maintenance.execute(
        QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(m_database));
    const QVariant pid = workstation.scalar("SELECT pg_backend_pid()");
    admin.scalar("SELECT pg_terminate_backend(CAST(? AS integer))", {pid});
    // Waits until the terminated backend has left pg_stat_activity, so the workstation's session
    // is really gone when the constructor returns.
    while (
        !admin.query("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS integer)", {pid}).eof())
        QThread::msleep(10);
}

ServerAway::~ServerAway() {
    m_maintenance.execute(
        QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(m_database));
}

} // namespace testkit
