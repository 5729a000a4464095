#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace db {

// Where a workstation finds the hospital's database server:
// postgresql://user@host:port/database, or postgresql://user@/database?host=/socket/folder for
// a server on the same machine. Further query items are the client library's own connection
// options (?sslmode=require). The password is never part of it: the server's client library
// reads PGPASSWORD or ~/.pgpass.
struct ServerAddress {
    QString user;
    QString host; // a folder for a Unix socket
    int port = 5432;
    QString database;
    // The client library's options the address gives, by name, in its order.
    QList<QPair<QString, QString>> options;

    // Raises a DbError for an address it cannot read, or that gives an option the client
    // library does not know (naming it).
    static ServerAddress parse(const QString& location);
    // host:port/database, without the user: what messages name.
    QString shown() const;
    // The options for the driver beside host, port, database and user: the program's own,
    // then the address's, which win.
    QString connectOptions() const;
    // How long a new connection is waited for: the address's connect_timeout, else the
    // program's; 0 for ever.
    int connectTimeoutMs() const;
};

// How long a workstation waits for the server to answer a new connection, unless the address
// names its own connect_timeout.
inline constexpr const char* kConnectTimeoutSeconds = "10";

// True when the location names a server rather than a data folder.
bool isServerLocation(const QString& location);

} // namespace db
