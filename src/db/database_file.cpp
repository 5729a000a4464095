#include "db/database_file.h"

#include "db/backend.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/locked_file.h"

#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <functional>
#include <sqlite3.h>

namespace db {

namespace {

// The header's write and read versions: 2 for a file that keeps a write-ahead log.
constexpr int kHeaderVersionsAt = 18;
constexpr char kWriteAhead = 2;

// The first table the file lacks of those every program of its stamp's age made, "" when
// it lacks none: an upgrade adds only the tables of later programs, and would make this one
// anew, empty.
QString lackedOfItsVersion(const DatabaseSchema& own, const FileContents& held) {
    for (const QString& table : held.stamp == 0 ? own.heldWhenUnstamped : own.heldWhenStamped)
        if (!held.tables.contains(table, Qt::CaseInsensitive))
            return QStringLiteral("it lacks the table %1").arg(table);
    return {};
}

} // namespace

namespace {

// A file opened by SQLite as a file nobody changes, to be read row by row.
class UntouchedFile {
public:
    explicit UntouchedFile(const QString& path) {
        const QByteArray uri = unchangingUri(path).toUtf8();
        if (sqlite3_open_v2(uri.constData(), &m_handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) != SQLITE_OK)
            throw failed();
    }
    ~UntouchedFile() { sqlite3_close(m_handle); }
    UntouchedFile(const UntouchedFile&) = delete;
    UntouchedFile& operator=(const UntouchedFile&) = delete;

    void read(const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw failed();
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            row(statement);
        sqlite3_finalize(statement);
        if (step != SQLITE_DONE)
            throw failed();
    }

private:
    DbError failed() const {
        return DbError(QString::fromUtf8(m_handle ? sqlite3_errmsg(m_handle) : "out of memory"),
                       {}, DbError::Kind::Damaged);
    }

    sqlite3* m_handle = nullptr;
};

QString text(sqlite3_stmt* statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

} // namespace

FileContents readUntouched(const QString& path) {
    UntouchedFile file(path);
    FileContents contents;
    file.read("SELECT name FROM sqlite_master WHERE type = 'table'",
              [&](sqlite3_stmt* s) { contents.tables << text(s, 0); });
    file.read("PRAGMA user_version", [&](sqlite3_stmt* s) { contents.stamp = sqlite3_column_int(s, 0); });
    return contents;
}

bool soundUntouched(const QString& path) {
    try {
        UntouchedFile file(path);
        QString check;
        file.read("PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { check = text(s, 0); });
        return check == QLatin1String("ok");
    } catch (const DbError&) {
        return false;
    }
}

QString whyNotItsFile(const QString& database, const FileContents& held, const SchemaOf& schemaOf) {
    const DatabaseSchema own = schemaOf(database);
    // Stamped current, the file was left holding every table: one gone is damage, which the
    // upgrade would not mend as it skips a current file.
    if (held.stamp == own.stamp) {
        for (const QString& table : own.tables)
            if (!held.tables.contains(table, Qt::CaseInsensitive))
                return QStringLiteral("it lacks the table %1").arg(table);
        return {};
    }
    // Older, it may lack the tables an upgrade adds; the tables only its database has tell it
    // from the others (Station and Build_File, Billing and Patient_Data share a table).
    QHash<QString, QStringList> holders;
    for (const QString& name : databaseNames())
        for (const QString& table : schemaOf(name).tables)
            holders[table.toLower()] << name;
    QHash<QString, int> othersHeld;
    bool heldAny = false;
    for (const QString& table : held.tables) {
        const QStringList holding = holders.value(table.toLower());
        heldAny = heldAny || !holding.isEmpty();
        if (holding.size() != 1)
            continue;
        if (holding.front() == database)
            return lackedOfItsVersion(own, held);
        ++othersHeld[holding.front()];
    }
    QString other;
    for (const QString& name : databaseNames())
        if (othersHeld.value(name) > othersHeld.value(other))
            other = name;
    if (!other.isEmpty())
        return QStringLiteral("it holds the tables of %1").arg(databaseFileName(other));
    if (heldAny)
        return QStringLiteral("it holds none of the tables only %1 has")
            .arg(databaseFileName(database));
    return QStringLiteral("it holds none of the program's tables");
}

QString unchangingUri(const QString& path) {
    return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded(QUrl::FullyEncoded)) +
           QStringLiteral("?immutable=1");
}

QString strayLogBeside(const QString& path) {
    const QFileInfo log(path + QStringLiteral("-wal"));
    return log.exists() ? log.fileName() : QString();
}

bool writesAhead(const LockedFile& file) {
    const QByteArray header = file.read(0, kHeaderVersionsAt + 2);
    return header.size() >= kHeaderVersionsAt + 2 && header[kHeaderVersionsAt] == kWriteAhead &&
           header[kHeaderVersionsAt + 1] == kWriteAhead;
}

} // namespace db
