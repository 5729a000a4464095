#include "folder_files.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testkit {

QMap<QString, QByteArray> bytesIn(const QString& folder) {
    QMap<QString, QByteArray> bytes;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::ReadOnly);
        bytes.insert(name, f.readAll());
    }
    return bytes;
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
        for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA wal_autocheckpoint = 0",
                                "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT)",
                                "INSERT INTO customers (name) VALUES ('ACME TRADING')"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        // Taken while the program still runs: closed, it would fold the log into the file.
        for (const QString suffix : {"", "-wal"}) {
            QFile::remove(path + suffix);
            ASSERT_TRUE(QFile::copy(written + suffix, path + suffix)) << suffix.toStdString();
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace testkit
