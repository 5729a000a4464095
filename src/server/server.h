#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace server {

// Opens the data folder's databases (creating them when new), brings their schema up to
// date and makes every stored procedure callable on the connection.
std::unique_ptr<db::Connection> open(const QString& dataFolder);

// VELMAR_DATA when set, else the user's application data folder.
QString defaultDataFolder();

// True when the folder holds no databases yet.
bool isNewDataFolder(const QString& dataFolder);

} // namespace server
