#include "db/server_address.h"

#include "db/db_error.h"

#include <QSet>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <libpq-fe.h>

namespace db {

namespace {

// The connection options this machine's client library knows.
const QSet<QString>& knownOptions() {
    static const QSet<QString> known = [] {
        QSet<QString> names;
        PQconninfoOption* defaults = PQconndefaults();
        for (const PQconninfoOption* o = defaults; o && o->keyword; ++o)
            names.insert(QString::fromLatin1(o->keyword));
        PQconninfoFree(defaults);
        return names;
    }();
    return known;
}

// A value as the client library reads it between quotes.
QString quoted(QString value) {
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

DbError unreadable(const QUrl& url, const QString& why) {
    return DbError(QStringLiteral("The database server address %1 cannot be read%2. Write it as "
                                  "postgresql://user@host:port/database, with the client "
                                  "library's connection options after a \"?\" if need be "
                                  "(?sslmode=require); the password goes in PGPASSWORD or "
                                  "~/.pgpass, never in the address.")
                       .arg(url.toDisplayString(QUrl::RemovePassword), why),
                   {}, DbError::Kind::Missing);
}

int portNumber(const QUrl& url, const QString& value) {
    bool number = false;
    const int port = value.toInt(&number);
    if (!number || port < 1 || port > 65535)
        throw unreadable(url, QStringLiteral(": \"%1\" is no port number").arg(value));
    return port;
}

} // namespace

bool isServerLocation(const QString& location) {
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

ServerAddress ServerAddress::parse(const QString& location) {
    const QUrl url(location, QUrl::StrictMode);
    ServerAddress address;
    address.user = url.userName();
    address.host = url.host();
    address.port = url.port(5432);
    address.database = url.path().mid(1);
    if (!url.isValid() || address.database.isEmpty() ||
        address.database.contains(QLatin1Char('/')) || !url.password().isEmpty())
        throw unreadable(url, {});
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (name == QLatin1String("host"))
            address.host = value;
        // The port the driver is given, and so the one messages name; a list of them (one
        // for each of several hosts) goes to the client library as it is.
        else if (name == QLatin1String("port") && !value.contains(QLatin1Char(',')))
            address.port = portNumber(url, value);
        else if (name == QLatin1String("password"))
            throw unreadable(url, {});
        else if (!knownOptions().contains(name))
            throw unreadable(
                url, QStringLiteral(": the client library knows no option \"%1\"").arg(name));
        // The driver reads ";" as the end of an option.
        else if (value.contains(QLatin1Char(';')))
            throw unreadable(url, QStringLiteral(": the option \"%1\" holds a \";\"").arg(name));
        else
            address.options.append({name, value});
    }
    if (address.host.isEmpty())
        address.host = QStringLiteral("localhost");
    return address;
}

QString ServerAddress::connectOptions() const {
    // TCP keepalives: a workstation cut off the network is noticed, and its session (with the
    // locks it holds) ended, within a minute; probes start after 10 idle seconds and give up
    // after 3 missed 5 seconds apart. A statement sent into a cut network fails once the
    // server has not acknowledged it for 25 seconds, where the system would retry for a quarter
    // of an hour. The server's side is set per session. Options the address names come after,
    // so they win.
    QStringList all{QStringLiteral("connect_timeout=") + QLatin1String(kConnectTimeoutSeconds),
                    QStringLiteral("application_name=velmar-billing"),
                    QStringLiteral("keepalives=1"),
                    QStringLiteral("keepalives_idle=10"),
                    QStringLiteral("keepalives_interval=5"),
                    QStringLiteral("keepalives_count=3"),
                    QStringLiteral("tcp_user_timeout=25000")};
    for (const auto& [name, value] : options)
        all << name + QLatin1Char('=') + quoted(value);
    return all.join(QLatin1Char(';'));
}

int ServerAddress::connectTimeoutMs() const {
    int seconds = QByteArray(kConnectTimeoutSeconds).toInt();
    for (const auto& [name, value] : options)
        if (name == QLatin1String("connect_timeout"))
            seconds = value.toInt();
    return std::max(0, seconds) * 1000;
}

QString ServerAddress::shown() const {
    return QStringLiteral("%1:%2/%3").arg(host).arg(port).arg(database);
}

} // namespace db
