#pragma once

#include <QString>

class QSqlDatabase;

namespace db {

// The one case folding of names: every letter folded alike, not only A to Z. SQL reaches it as
// FoldCase(text) on every connection, so a comparison folds both sides the same way and an
// index on FoldCase(column) serves it.
QString foldCase(const QString& text);

// Registers the program's own SQL functions on an open SQLite connection.
void registerSqliteFunctions(const QSqlDatabase& database);

} // namespace db
