#pragma once

#include "db/connection.h"

#include <QString>

namespace testkit {

// While it lives, the test server takes no new connection to the database `admin` is connected
// to, and the session of `workstation` on it has ended: what a workstation meets while the
// server is down. `admin` stays connected throughout.
class ServerAway {
public:
    ServerAway(db::Connection& admin, db::Connection& workstation);
    ~ServerAway();
    ServerAway(const ServerAway&) = delete;
    ServerAway& operator=(const ServerAway&) = delete;

private:
    QString m_database;
    // A database's connections are barred from another database.
    db::Connection m_maintenance;
};

} // namespace testkit
