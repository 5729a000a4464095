#pragma once

#include <QString>

namespace db {

// Where a workstation finds the hospital's database server:
// postgresql://user@host:port/database, or postgresql://user@/database?host=/socket/folder for
// a server on the same machine. The password is never part of it: the server's client library
// reads PGPASSWORD or ~/.pgpass.
struct ServerAddress {
    QString user;
    QString host; // a folder for a Unix socket
    int port = 5432;
    QString database;

    // Raises a DbError for an address it cannot read.
    static ServerAddress parse(const QString& location);
    // host:port/database, without the user: what messages name.
    QString shown() const;
};

// True when the location names a server rather than a data folder.
bool isServerLocation(const QString& location);

} // namespace db
