/*
 * Builds a libpq connection string from a ServerAddress and drives a non-blocking connect, looking
 * at the socket every 50 ms so the caller's callback can stop it, then closes the connection and
 * returns the error text, or "" once connected.
 */
#include "db/server_probe.h"

#include "db/server_address.h"

#include <QElapsedTimer>
#include <libpq-fe.h>
#include <poll.h>

namespace db {

namespace {

// A value of a connection string, as the driver quotes it.
QString quotedValue(QString value) {
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

} // namespace

QString knock(const ServerAddress& address, const std::function<bool()>& wait) {
    // The connection string the driver makes of the same address.
    QString info = QStringLiteral("host=%1 port=%2 dbname=%3")
                       .arg(quotedValue(address.host))
                       .arg(address.port)
                       .arg(quotedValue(address.database));
    if (!address.user.isEmpty())
        info += QStringLiteral(" user=") + quotedValue(address.user);
    // libpq separates its pairs with spaces; the values hold no ";" because parse refuses one, so
    // only the separators change.
    info += QLatin1Char(' ') + address.connectOptions().replace(QLatin1Char(';'), QLatin1Char(' '));
    const int timeoutMs = address.connectTimeoutMs();
    PGconn* connection = PQconnectStart(info.toUtf8().constData());
    if (!connection)
        return QStringLiteral("out of memory");
    QElapsedTimer waited;
    waited.start();
    QString why;
    // Starts as writing, since libpq wants the socket writable first after PQconnectStart.
    for (PostgresPollingStatusType status = PGRES_POLLING_WRITING;;) {
        if (status == PGRES_POLLING_OK)
            break;
        if (status == PGRES_POLLING_FAILED || PQstatus(connection) == CONNECTION_BAD) {
            why = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
            break;
        }
        pollfd socket{PQsocket(connection), short(status == PGRES_POLLING_READING ? POLLIN : POLLOUT),
                      0};
        // Readiness or a poll error advances the connect; 0 means 50 ms passed idle, and with a
        // timeout of 0 only wait() ends it.
        if (::poll(&socket, 1, 50) != 0) {
            status = PQconnectPoll(connection);
        } else if ((timeoutMs > 0 && waited.elapsed() >= timeoutMs) || !wait()) {
            why = QLatin1String(kUnansweredKnock);
            break;
        }
    }
    PQfinish(connection);
    return why;
}

} // namespace db
