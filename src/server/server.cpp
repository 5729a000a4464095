/*
 * Opens the hospital's data, a local folder of database files or a server database, and refuses
 * any opening the data cannot serve before upgradeSchema brings it up to date. open is the one
 * path: a local folder not being created must hold every file; a read-only opening must find the
 * schema current and changes nothing; on the server, the create command first checks case folding
 * and rights, while a workstation needs every schema already there and current. The procedure
 * registry is filled once per process, and each database's schema is read once and shared.
 * prepareDataFolder fills a new folder or checks an existing one, and defaultDataFolder picks
 * where to look.
 */
#include "server/server.h"

#include "db/db_error.h"
#include "db/postgres_backend.h"
#include "db/server_address.h"
#include "server/folder_copy.h"
#include "server/procedures/procedures.h"
#include "server/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <mutex>

namespace server {

namespace {

// Gives the databases whose server schema, named by PostgresBackend::schemaName, has no row in
// pg_namespace, in databaseNames order. Callers read an empty list as all present, and a list as
// long as databaseNames as none present.
QStringList missingSchemas(db::Connection& c) {
    QStringList missing;
    for (const QString& name : db::databaseNames())
        if (c.scalar(QStringLiteral("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = ?"),
                     {db::PostgresBackend::schemaName(name)})
                .isNull())
            missing << name;
    return missing;
}

// Raises a DbError naming the fix when the server's database would not fold letters beyond A
// to Z: caseless searches of names such as ACUÑA would miss. The server folds case by the
// database's character type, and the C locale folds A to Z alone.
void requireCaseFolding(db::Connection& c) {
    // The check passes only when the server answers 1, meaning both accented pairs match without
    // regard to case; any other answer falls through to read the locale and throw.
    if (c.scalar(QStringLiteral("SELECT CASE WHEN FoldCase(?) = ? AND ? LIKE ? THEN 1 ELSE 0 END"),
                 {QStringLiteral("ACUÑA"), QStringLiteral("acuña"), QStringLiteral("MUÑOZ"),
                  QStringLiteral("muñoz")})
            .toInt() == 1)
        return;
    const db::ServerAddress address = db::ServerAddress::parse(c.dataFolder());
    // datctype is the database's character-type locale; an empty answer is shown as C in the
    // message.
    const QString locale = c.scalar(QStringLiteral("SELECT datctype FROM pg_catalog.pg_database "
                                                   "WHERE datname = current_database()"))
                               .toString();
    // The --owner option is added to the example createdb command only when the address names a
    // user.
    const QString owner =
        address.user.isEmpty() ? QString() : QStringLiteral(" --owner=") + address.user;
    // A database keeps the locale it was made with: the fix is another database.
    const QString fix =
        missingSchemas(c).size() == db::databaseNames().size()
            ? QStringLiteral("Nothing was created. As the database holds none of the hospital's "
                             "schemas yet, drop it and make it again with a UTF-8 locale, for "
                             "example\ndropdb %1\ncreatedb --template=template0 "
                             "--locale=C.UTF-8%2 %1\nand run the command again.")
                  .arg(address.database, owner)
            : QStringLiteral("Nothing was changed. The database holds the hospital's schemas: "
                             "make a new one with a UTF-8 locale and move them into it, for "
                             "example\ncreatedb --template=template0 --locale=C.UTF-8%2 %1_utf8\n"
                             "pg_dump --format=custom %1 | pg_restore --dbname=%1_utf8\nthen name "
                             "%1_utf8 in the workstations' address and run the command again.")
                  .arg(address.database, owner);
    // The advice depends on missingSchemas: with every schema missing, the database can be dropped
    // and made again; with any present, the schemas must be dumped into a new database.
    throw db::DbError(
        QStringLiteral("The database %1 on the server was made with the locale %2, "
                       "under which the server does not fold Ñ and the other "
                       "letters beyond A to Z: a search for ACUÑA or MUÑOZ without "
                       "regard to case would miss them. %3")
            .arg(address.shown(), locale.isEmpty() ? QStringLiteral("C") : locale, fix),
        {}, db::DbError::Kind::General);
}

// The role owning the hospital's schemas when the user lacks its rights, which bringing them
// up to date needs; "" when the user has them.
QString foreignSchemaOwner(db::Connection& c) {
    // Only the billing schema's owner is checked. When the current user holds USAGE of that role,
    // or no billing schema exists, no row comes back and the result is an empty string.
    return c
        .scalar(QStringLiteral("SELECT pg_get_userbyid(nspowner) FROM pg_catalog.pg_namespace "
                               "WHERE nspname = 'billing' AND NOT pg_has_role(nspowner, 'USAGE')"))
        .toString();
}

// The administrator's command as `owner` runs it.
QString createSchemasCommandAs(const QString& location, const QString& owner) {
    // Swaps the user in the location for the owner by replacing "://user@". For example, a
    // location with clerk@ and owner admin gives the same location with admin@. A location with no
    // user passes unchanged.
    const QString user = db::ServerAddress::parse(location).user;
    return server::createSchemasCommand(
        user.isEmpty()
            ? location
            : QString(location).replace(QStringLiteral("://") + user + QLatin1Char('@'),
                                        QStringLiteral("://") + owner + QLatin1Char('@')));
}

// Raises a DbError naming the grant when the user may not create the schemas the database
// lacks, or bring older ones up to date: the server's own "permission denied" names neither
// the right nor who gives it.
void requireCreateRight(db::Connection& c) {
    // Every schema is present but older than the program, so bringing it up to date needs the
    // owner's rights rather than CREATE on the database.
    if (missingSchemas(c).isEmpty() && !schemaUpToDate(c)) {
        const QString owner = foreignSchemaOwner(c);
        // No schema is missing here, so the CREATE check below has nothing to guard and the
        // function can return.
        if (owner.isEmpty())
            return;
        const QString user = c.scalar(QStringLiteral("SELECT current_user")).toString();
        throw db::DbError(
            QStringLiteral("The user %1 may not bring the schemas of the database %2 up to "
                           "date: they belong to %3, whose rights the user lacks. Nothing was "
                           "changed. Run the command as their owner:\n%4\nor the server's "
                           "administrator grants the user those rights with\nGRANT %3 TO %1;")
                .arg(user, db::ServerAddress::parse(c.dataFolder()).shown(), owner,
                     createSchemasCommandAs(c.dataFolder(), owner)),
            {}, db::DbError::Kind::General);
    }
    // The database-level CREATE right matters only when some schema must be created; with none
    // missing, the function returns without asking the server.
    if (missingSchemas(c).isEmpty() ||
        c.scalar(QStringLiteral("SELECT CASE WHEN has_database_privilege(current_database(), "
                                "'CREATE') THEN 1 ELSE 0 END"))
                .toInt() == 1)
        return;
    const db::ServerAddress address = db::ServerAddress::parse(c.dataFolder());
    const QString user = c.scalar(QStringLiteral("SELECT current_user")).toString();
    throw db::DbError(QStringLiteral("The user %1 may not create schemas in the database %2: it "
                                     "lacks the right CREATE on the database. Nothing was "
                                     "created. The database's owner or the server's "
                                     "administrator grants it with\nGRANT CREATE ON DATABASE "
                                     "%3 TO %1;\nor runs the command as the database's owner.")
                          .arg(user, address.shown(), address.database),
                      {}, db::DbError::Kind::General);
}

// Read once: every opening tells each of the six files from the others.
db::DatabaseSchema schemaOfEach(const QString& database) {
    // The static is initialised once, and the language makes that initialisation safe across
    // threads. An unknown name gives a default-constructed DatabaseSchema from value().
    static const QHash<QString, db::DatabaseSchema> schemas = [] {
        QHash<QString, db::DatabaseSchema> each;
        for (const QString& name : db::databaseNames())
            each.insert(name, databaseSchema(name));
        return each;
    }();
    return schemas.value(database);
}

// A folder only read is not brought up to date: one an older program left is refused.
void requireCurrentFolder(db::Connection& c) {
    // This is the only check a read-only opening gets. A folder that is not current is refused
    // rather than upgraded, because upgrading would write.
    if (schemaUpToDate(c))
        return;
    throw db::DbError(QStringLiteral("The data folder %1 was last used by an older version of "
                                     "the program, and is read here without being changed. "
                                     "Start the program once on the folder, which brings it up "
                                     "to date, and try again.")
                          .arg(QDir::toNativeSeparators(c.dataFolder())),
                      {}, db::DbError::Kind::General);
}

} // namespace

std::unique_ptr<db::Connection> open(const QString& dataFolder, const db::OpenOptions& options) {
    // Once: workstations opening on other threads only read the registry.
    static std::once_flag registered;
    // The registry is filled by the first caller on any thread; call_once makes the rest wait
    // until it is complete.
    std::call_once(registered, registerProcedures);
    db::OpenOptions opening = options;
    // A local folder that is not being created must already hold every file; requireDatabaseFiles
    // throws otherwise. The server and the create command skip this step.
    if (!options.createMissing && !db::isServerLocation(dataFolder)) {
        requireDatabaseFiles(dataFolder);
        // Only a new folder takes the schema whole; an older program's files hold some of it.
        opening.schemaOf = schemaOfEach;
    }
    auto connection = std::make_unique<db::Connection>(dataFolder, opening);
    // Returning here skips both the server checks and upgradeSchema, so a read-only connection
    // never takes a write lock.
    if (options.readOnly) {
        requireCurrentFolder(*connection);
        return connection;
    }
    // A shared server's schemas change only by the command made for it, never half-way
    // through a workstation's start; they are made only where caseless searches will work.
    if (connection->onServer()) {
        if (options.createMissing) {
            // Case folding is checked before rights. A database with the wrong locale is refused
            // even when the user could create schemas.
            requireCaseFolding(*connection);
            requireCreateRight(*connection);
        } else
            requireSchemas(*connection);
    }
    // This runs for every writable opening. It returns at once, without a transaction, when
    // schemaUpToDate already holds.
    upgradeSchema(*connection);
    return connection;
}

std::unique_ptr<db::Connection> openForSession(const QString& dataFolder, int busyTimeoutMs) {
    // A session never creates missing data, always has its files checked, and keeps the other
    // options at their defaults.
    return open(dataFolder,
                {.createMissing = false, .busyTimeoutMs = busyTimeoutMs, .checkFiles = true});
}

QString createSchemasCommand(const QString& location) {
    // The command sets VELMAR_DATABASE, which defaultDataFolder reads before anything else, so the
    // program opens the given location.
    return QStringLiteral("VELMAR_DATABASE=%1 velmar-billing --create-schemas").arg(location);
}

// There are three refusals, in order: no schema at all (the command or --demo is suggested), some
// schemas missing (restore them), or all present but older than the program. The function returns
// quietly only when every schema is present and current.
void requireSchemas(db::Connection& c) {
    const QString where = db::ServerAddress::parse(c.dataFolder()).shown();
    const QStringList missing = missingSchemas(c);
    if (missing.size() == db::databaseNames().size())
        throw db::DbError(QStringLiteral("The database %1 on the server holds none of the "
                                         "hospital's schemas. Create them with\n%2\nor start "
                                         "the program with --demo to fill it with the demo "
                                         "hospital.")
                              .arg(where, createSchemasCommand(c.dataFolder())),
                          {}, db::DbError::Kind::Missing);
    if (!missing.isEmpty())
        throw db::DbError(QStringLiteral("The database %1 on the server lacks the schemas %2. "
                                         "Restore them from the last backup, or ask the system "
                                         "administrator.")
                              .arg(where, missing.join(QStringLiteral(", "))),
                          {}, db::DbError::Kind::Missing);
    if (!schemaUpToDate(c)) {
        // Told to a user that cannot run it, the command would only fail again.
        const QString owner = foreignSchemaOwner(c);
        // A command is suggested in the owner's name only when the current user lacks the owner's
        // rights; otherwise the plain command will work.
        if (!owner.isEmpty())
            throw db::DbError(QStringLiteral("The schemas of the database %1 on the server are "
                                             "older than this program. Ask the system "
                                             "administrator to bring them up to date, as their "
                                             "owner %2, with\n%3")
                                  .arg(where, owner, createSchemasCommandAs(c.dataFolder(), owner)),
                              {}, db::DbError::Kind::Missing);
        throw db::DbError(QStringLiteral("The schemas of the database %1 on the server are older "
                                         "than this program. Bring them up to date with\n%2")
                              .arg(where, createSchemasCommand(c.dataFolder())),
                          {}, db::DbError::Kind::Missing);
    }
}

void requireDatabaseFiles(const QString& dataFolder) {
    if (db::isServerLocation(dataFolder)) {
        // On the server, the files are the schemas, so the check goes through requireSchemas on a
        // connection opened only for it.
        db::Connection c(dataFolder);
        requireSchemas(c);
        return;
    }
    const QStringList missing = db::missingDatabaseFiles(dataFolder);
    if (missing.isEmpty())
        return;
    const QString folder = QDir::toNativeSeparators(QDir(dataFolder).absolutePath());
    // The message changes with the count. With one file missing, for example, it reads "file X is
    // missing ... Restore it"; with several it says "files X, Y are" and "them".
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
    // fillNew gets a connection opened with default options, which creates and upgrades the
    // schema. The connection is destroyed once fillNew returns. Without fillNew, even a new folder
    // goes through the file check and is refused.
    if (fillNew && isNewDataFolder(dataFolder)) {
        fillNew(*open(dataFolder));
        return;
    }
    requireDatabaseFiles(dataFolder);
}

QString defaultDataFolder() {
    // The order of precedence is: a server address in VELMAR_DATABASE, then the saved Database
    // setting, then VELMAR_DATA, then the application's data location.
    const QString server = qEnvironmentVariable("VELMAR_DATABASE");
    if (!server.isEmpty())
        return server;
    const QString fromSettings =
        QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName())
            .value(QStringLiteral("Database"))
            .toString();
    if (!fromSettings.isEmpty())
        return fromSettings;
    const QString fromEnvironment = qEnvironmentVariable("VELMAR_DATA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool isNewDataFolder(const QString& dataFolder) {
    if (db::isServerLocation(dataFolder)) {
        db::Connection c(dataFolder);
        // On the server, a database counts as new when it has no schemas, or when it has all of
        // them, current, with no table holding rows.
        const QStringList missing = missingSchemas(c);
        // Schemas made by the administrator's command and never filled are as new as none.
        return missing.size() == db::databaseNames().size() ||
               (missing.isEmpty() && schemaUpToDate(c) && firstTableWithRows(c).isEmpty());
    }
    // A local folder counts as new only when it holds no entries at all, hidden and system files
    // included.
    return QDir(dataFolder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot);
}

} // namespace server
