#pragma once

#include <QString>
#include <functional>

namespace db {

// Copies `sql`, string literals and quoted names untouched; at every other position `rewrite` may consume
// characters (returning how many) and append its own text to `out` instead.
using SqlRewrite = std::function<int(const QString& sql, int at, QString& out)>;
QString rewriteSql(const QString& sql, const SqlRewrite& rewrite);

bool isWordChar(QChar c);
// True when a word starts at `at` (no word character before it).
bool atWordStart(const QString& sql, int at);
// The length of `word` at `at` when it is there as a whole word, compared without case; else 0.
int matchWord(const QString& sql, int at, QLatin1String word);
// Consumes blanks from `at`; returns the position after them.
int skipBlanks(const QString& sql, int at);

// At a word start: "Name..", "Name.dbo." or "Name . dbo ." naming one of the six databases.
// Returns the length consumed and sets `database` to the name as the program spells it, or
// returns 0.
int matchQualifier(const QString& sql, int at, QString& database);

// "GetDate()", the portable name of the server's clock, at `at`: its length, else 0.
int matchGetDate(const QString& sql, int at);

// Catalogue statements splice names and types, which cannot be bound: these refuse anything
// but a plain identifier and a plain SQL type such as "varchar(10)".
const QString& identifier(const QString& name);
const QString& columnType(const QString& type);
// A name from the catalogue, spaces and all, in double quotes.
QString quotedName(const QString& name);

} // namespace db
