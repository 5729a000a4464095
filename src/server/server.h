#pragma once

#include "db/connection.h"

#include <QString>
#include <functional>
#include <memory>

namespace server {

// Opens the data folder's databases (creating them when new, unless the options refuse a
// missing file), brings their schema up to date (a folder opened read-only must be up to date
// already) and makes every stored procedure callable on the connection.
std::unique_ptr<db::Connection> open(const QString& dataFolder,
                                     const db::OpenOptions& options = {});

// The session's connection as a clerk's start-up opens it: nothing created (a missing file is
// refused by name), each file told to be its database's and checked before anything is read or
// written; a statement waits `busyTimeoutMs` for another workstation's lock.
std::unique_ptr<db::Connection> openForSession(const QString& dataFolder, int busyTimeoutMs);

// Raises a DbError, naming the server and what to do, when the server's database lacks the
// program's schemas or holds them older than the program.
void requireSchemas(db::Connection& connection);
// The command line that creates (or brings up to date) the schemas at a server address.
QString createSchemasCommand(const QString& location);

// Raises a DbError that names the database files the data folder lacks and what to do about
// them; returns when all six are there.
void requireDatabaseFiles(const QString& dataFolder);

// Readies the data folder before anyone logs in. Given `fillNew` (the demo), a new, empty
// folder gets its six files and is handed to it; any other folder must hold all six, so a
// missing file is refused by name and never made afresh.
void prepareDataFolder(const QString& dataFolder,
                       const std::function<void(db::Connection&)>& fillNew = {});

// Where the databases are: VELMAR_DATABASE (a postgresql:// server address), else the
// workstation settings' "Database" key, else VELMAR_DATA, else the user's application data
// folder.
QString defaultDataFolder();

// True when the folder is not there yet or holds nothing at all; on a server, when the
// database holds none of the six schemas, or holds them up to date without a row beyond those
// the schema writes itself.
bool isNewDataFolder(const QString& dataFolder);

} // namespace server
