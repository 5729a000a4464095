/*
 * Gives SQLite connections the program's own one-argument functions, FoldCase and EndOfDay, both
 * computed in Qt over UTF-16 text. sqliteHandle takes the raw sqlite3 handle out of a Qt
 * connection, and registerSqliteFunctions installs both on it; SQL calling them can only be
 * prepared on a connection that has them.
 */
#include "db/sqlite_functions.h"

#include "db/db_error.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace db {

namespace {

void foldCaseSql(sqlite3_context* context, int, sqlite3_value** argv) {
    // NULL in gives NULL out; a number argument is read as its text form.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    // The byte count halved is the number of UTF-16 code units.
    const QString folded = foldCase(QString::fromUtf16(text, bytes / 2));
    // SQLITE_TRANSIENT makes SQLite copy the result, as folded dies on return.
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

// EndOfDay('2026-12-01...') is '2026-12-01 23:59:59', compared as text with the stored dates.
void endOfDaySql(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    // The first ten characters are the date part; a shorter text is kept whole before the time is
    // added.
    const QString end = QString::fromUtf16(text, bytes / 2).left(10) + QStringLiteral(" 23:59:59");
    sqlite3_result_text16(context, end.utf16(), int(end.size() * 2), SQLITE_TRANSIENT);
}

void registerFunction(sqlite3* connection, const char* name,
                      void (*function)(sqlite3_context*, int, sqlite3_value**)) {
    // Deterministic and innocuous let SQLite use the function in indexes and the schema; a failure
    // throws with SQLite's message.
    if (sqlite3_create_function_v2(connection, name, 1,
                                   SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   function, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("Cannot register %1: %2")
                          .arg(QLatin1String(name), QString::fromUtf8(sqlite3_errmsg(connection))));
}

} // namespace

QString foldCase(const QString& text) {
    return text.toCaseFolded();
}

sqlite3* sqliteHandle(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    // Only a handle whose QVariant type is "sqlite3*" is accepted; anything else throws.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The database driver gives no SQLite handle."));
    // data() points at the stored pointer, so one dereference yields the handle.
    return *static_cast<sqlite3* const*>(handle.data());
}

void registerSqliteFunctions(sqlite3* connection) {
    // Deterministic: a folder not yet upgraded still holds an index over FoldCase.
    registerFunction(connection, "FoldCase", foldCaseSql);
    registerFunction(connection, "EndOfDay", endOfDaySql);
}

} // namespace db
