#pragma once

#include "db/connection.h"

#include <QString>
#include <memory>

namespace server {

// Opens the data folder's databases (creating them when new, unless the options refuse a
// missing file), brings their schema up to date and makes every stored procedure callable on
// the connection.
std::unique_ptr<db::Connection> open(const QString& dataFolder,
                                     const db::OpenOptions& options = {});

// Raises a DbError that names the database files the data folder lacks and what to do about
// them; returns when all six are there.
void requireDatabaseFiles(const QString& dataFolder);

// VELMAR_DATA when set, else the user's application data folder.
QString defaultDataFolder();

// True when the folder holds no databases yet.
bool isNewDataFolder(const QString& dataFolder);

} // namespace server
