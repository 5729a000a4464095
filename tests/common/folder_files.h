#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <map>
#include <string>

namespace testkit {

// Every file of the folder with its bytes: what a test compares to see that nothing changed.
QMap<QString, QByteArray> bytesIn(const QString& folder);
// Every file of the folder with the SHA-256 of its bytes, in hex: what a test compares, and
// prints, to see that nothing changed.
std::map<std::string, std::string> digestsIn(const QString& folder);

// Writes `path` as another program leaves its SQLite file when stopped: in write-ahead mode, a
// table of its own whose pages are still in the log beside it (`path`-wal).
void writeAheadLoggedDatabase(const QString& path);

// What the disk holds when a save on the SQLite file `path` is cut (the power gone) while
// `writes` run in its transaction: every file of its folder, its journal with them, copied into
// the folder `into`. A small cache spills the save's pages into the file before its commit.
void cutSave(const QString& path, const QStringList& writes, const QString& into);

// Runs `statements` on the SQLite file at `path` alone, as a tool beside the program would.
void changeFileAlone(const QString& path, const QStringList& statements);
void changeFileAlone(const QString& path, const QString& sql);

} // namespace testkit
