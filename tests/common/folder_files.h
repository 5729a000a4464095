#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace testkit {

// Every file of the folder with its bytes: what a test compares to see that nothing changed.
QMap<QString, QByteArray> bytesIn(const QString& folder);

// Writes `path` as another program leaves its SQLite file when stopped: in write-ahead mode, a
// table of its own whose pages are still in the log beside it (`path`-wal).
void writeAheadLoggedDatabase(const QString& path);

} // namespace testkit
