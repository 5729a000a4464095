#include "db/sqlite_functions.h"

#include "db/db_error.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace db {

namespace {

void foldCaseSql(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString folded = foldCase(QString::fromUtf16(text, bytes / 2));
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

QString foldCase(const QString& text) {
    return text.toCaseFolded();
}

sqlite3* sqliteHandle(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The database driver gives no SQLite handle."));
    return *static_cast<sqlite3* const*>(handle.data());
}

void registerSqliteFunctions(sqlite3* connection) {
    // Deterministic: a folder not yet upgraded still holds an index over it.
    if (sqlite3_create_function_v2(connection, "FoldCase", 1,
                                   SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   foldCaseSql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("Cannot register FoldCase: %1")
                          .arg(QString::fromUtf8(sqlite3_errmsg(connection))));
}

} // namespace db
