#pragma once

#include <QString>

class QSqlDatabase;
struct sqlite3;

namespace db {

// The one case folding of names: every letter folded alike, not only A to Z. SQL reaches it as
// FoldCase(text) on every connection, so a comparison folds both sides the same way. Queries
// only: no index or other object stored in a file may use it, or the standard tools could no
// longer check that file.
QString foldCase(const QString& text);

// The SQLite handle under an open connection.
sqlite3* sqliteHandle(const QSqlDatabase& database);

// Registers the program's own SQL functions on an open SQLite connection: FoldCase, and
// EndOfDay(day), the last second of the day a date text starts with, a report's upper bound (the
// server's gives it as a date, so that the date index serves both ends of a day's range there).
void registerSqliteFunctions(sqlite3* connection);

} // namespace db
