/*
 * Inspects a data folder's files and makes SQLite files in states the program must cope with.
 * bytesIn and digestsIn snapshot a folder so that a test can compare it before and after.
 * writeAheadLoggedDatabase, cutSave and changeFileAlone each work through their own named Qt
 * SQLite connection, and remove it once its handles are out of scope.
 */
#include "folder_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testkit {

QMap<QString, QByteArray> bytesIn(const QString& folder) {
    QMap<QString, QByteArray> bytes;
    // Only plain files, sorted by name, so two snapshots line up; subfolders are not followed.
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile f(QDir(folder).filePath(name));
        // A file that cannot be opened is recorded with empty bytes rather than failing.
        f.open(QIODevice::ReadOnly);
        bytes.insert(name, f.readAll());
    }
    return bytes;
}

std::map<std::string, std::string> digestsIn(const QString& folder) {
    std::map<std::string, std::string> digests;
    const QMap<QString, QByteArray> bytes = bytesIn(folder);
    for (auto file = bytes.begin(); file != bytes.end(); ++file)
        digests[file.key().toStdString()] =
            QCryptographicHash::hash(file.value(), QCryptographicHash::Sha256)
                .toHex()
                .toStdString();
    return digests;
}

void writeAheadLoggedDatabase(const QString& path) {
    QTemporaryDir scratch;
    const QString written = scratch.filePath(QStringLiteral("other.db"));
    const QString connection = QStringLiteral("write-ahead");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        other.setDatabaseName(written);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // With automatic checkpoints off, the new table and row stay in the -wal file instead of
        // being copied into the main file.
        for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA wal_autocheckpoint = 0",
                                "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT)",
                                "INSERT INTO customers (name) VALUES ('ACME TRADING')"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        // Taken while the program still runs: closed, it would fold the log into the file.
        for (const QString suffix : {"", "-wal"}) {
            // The empty suffix copies the main file and "-wal" its log; an old target is removed
            // first because QFile::copy does not overwrite.
            QFile::remove(path + suffix);
            ASSERT_TRUE(QFile::copy(written + suffix, path + suffix)) << suffix.toStdString();
        }
    }
    // Removed only after the block has destroyed `other` and `q`, so Qt does not find the
    // connection still in use.
    QSqlDatabase::removeDatabase(connection);
}

void cutSave(const QString& path, const QStringList& writes, const QString& into) {
    const QString connection = QStringLiteral("cut save");
    {
        QSqlDatabase saving = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        saving.setDatabaseName(path);
        ASSERT_TRUE(saving.open());
        QSqlQuery q(saving);
        // A two-page cache forces changed pages into the file before the commit, so the copy holds
        // a half-written file beside its journal.
        ASSERT_TRUE(q.exec("PRAGMA cache_size = 2"));
        ASSERT_TRUE(q.exec("BEGIN"));
        for (const QString& sql : writes)
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        const QDir folder = QFileInfo(path).dir();
        ASSERT_TRUE(QDir().mkpath(into));
        // Copied while the transaction is still open, the moment the power would go.
        for (const QString& name : bytesIn(folder.path()).keys()) {
            QFile::remove(QDir(into).filePath(name));
            ASSERT_TRUE(QFile::copy(folder.filePath(name), QDir(into).filePath(name)))
                << name.toStdString();
        }
        // The rollback journal exists only while the save runs, so this confirms that the copy
        // caught it.
        ASSERT_TRUE(QFile::exists(path + QStringLiteral("-journal")));
        // Rolls back so the file at `path` ends unchanged; only the copy in `into` keeps the cut
        // state.
        ASSERT_TRUE(q.exec("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(connection);
}

void changeFileAlone(const QString& path, const QStringList& statements) {
    const QString connection = QStringLiteral("tool");
    {
        QSqlDatabase tool = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        tool.setDatabaseName(path);
        ASSERT_TRUE(tool.open());
        for (const QString& sql : statements)
            ASSERT_TRUE(QSqlQuery(tool).exec(sql)) << sql.toStdString();
    }
    QSqlDatabase::removeDatabase(connection);
}

void changeFileAlone(const QString& path, const QString& sql) {
    changeFileAlone(path, QStringList{sql});
}

} // namespace testkit
