#include "server/server.h"

#include "db/db_error.h"
#include "server/procedures/procedures.h"
#include "server/schema.h"

#include <QDir>
#include <QStandardPaths>
#include <mutex>

namespace server {

std::unique_ptr<db::Connection> open(const QString& dataFolder, const db::OpenOptions& options) {
    // Once: workstations opening on other threads only read the registry.
    static std::once_flag registered;
    std::call_once(registered, registerProcedures);
    if (!options.createMissing)
        requireDatabaseFiles(dataFolder);
    auto connection = std::make_unique<db::Connection>(dataFolder, options);
    upgradeSchema(*connection);
    return connection;
}

void requireDatabaseFiles(const QString& dataFolder) {
    const QStringList missing = db::missingDatabaseFiles(dataFolder);
    if (missing.isEmpty())
        return;
    const QString folder = QDir::toNativeSeparators(QDir(dataFolder).absolutePath());
    if (missing.size() == db::databaseNames().size())
        throw db::DbError(QStringLiteral("The data folder %1 holds none of the hospital's "
                                         "databases (%2). Set VELMAR_DATA to the hospital's data "
                                         "folder, or start the program with --demo on a new, "
                                         "empty folder to create the demo hospital there.")
                              .arg(folder, missing.join(QStringLiteral(", "))),
                          {}, db::DbError::Kind::Missing);
    throw db::DbError(
        QStringLiteral("The database %1 %2 missing from the data folder %3. Restore %4 from the "
                       "last backup, or ask the system administrator; the program does not "
                       "start without %4.")
            .arg(missing.size() == 1
                     ? QStringLiteral("file ") + missing[0]
                     : QStringLiteral("files ") + missing.join(QStringLiteral(", ")),
                 missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"), folder,
                 missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")),
        {}, db::DbError::Kind::Missing);
}

void prepareDataFolder(const QString& dataFolder,
                       const std::function<void(db::Connection&)>& fillNew) {
    if (fillNew && isNewDataFolder(dataFolder)) {
        fillNew(*open(dataFolder));
        return;
    }
    requireDatabaseFiles(dataFolder);
}

QString defaultDataFolder() {
    const QString fromEnvironment = qEnvironmentVariable("VELMAR_DATA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool isNewDataFolder(const QString& dataFolder) {
    return QDir(dataFolder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot);
}

} // namespace server
