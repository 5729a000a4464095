#include "db/server_address.h"

#include "db/db_error.h"

#include <QUrl>
#include <QUrlQuery>

namespace db {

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
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("host")))
        address.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (!url.isValid() || address.database.isEmpty() || address.database.contains(QLatin1Char('/')) ||
        !url.password().isEmpty())
        throw DbError(QStringLiteral("The database server address %1 cannot be read. Write it as "
                                     "postgresql://user@host:port/database; the password goes "
                                     "in PGPASSWORD or ~/.pgpass, never in the address.")
                          .arg(url.toDisplayString(QUrl::RemovePassword)),
                      {}, DbError::Kind::Missing);
    if (address.host.isEmpty())
        address.host = QStringLiteral("localhost");
    return address;
}

QString ServerAddress::shown() const {
    return QStringLiteral("%1:%2/%3").arg(host).arg(port).arg(database);
}

} // namespace db
