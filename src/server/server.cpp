#include "server/server.h"

#include "db/connection.h"
#include "server/procedures/procedures.h"
#include "server/schema.h"

#include <QDir>
#include <QStandardPaths>

namespace server {

std::unique_ptr<db::Connection> open(const QString& dataFolder) {
    registerProcedures();
    auto connection = std::make_unique<db::Connection>(dataFolder);
    upgradeSchema(*connection);
    return connection;
}

QString defaultDataFolder() {
    const QString fromEnvironment = qEnvironmentVariable("VELMAR_DATA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool isNewDataFolder(const QString& dataFolder) {
    return !QDir(dataFolder).exists(QStringLiteral("Billing.db"));
}

} // namespace server
