#pragma once

#include "db/connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testkit {

// True when the tests run on the database server (VELMAR_TEST_ENGINE=postgresql) rather
// than on data folders.
bool onServer();
// On the test server: the address of a new database without any schema, dropped when the
// test program ends; `createOptions` are CREATE DATABASE's (LOCALE 'C').
QString emptyServerDatabase(const QString& createOptions = {});

// A fresh data folder with the full schema in a temporary directory, gone after the test; on
// the server, a fresh database with the six schemas, dropped after the test.
class DataFolder {
public:
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    // The folder, or the server address of the test's database.
    QString path() const { return m_location; }
    db::Connection& connection() { return *m_connection; }
    // Another workstation's connection to the same folder.
    std::unique_ptr<db::Connection> openAnother() const;

private:
    QTemporaryDir m_dir;
    QString m_location;
    std::unique_ptr<db::Connection> m_connection;
};

// Base fixture: `db` is the connection to a fresh folder.
class DatabaseTest : public ::testing::Test {
protected:
    DataFolder folder;
    db::Connection& db = folder.connection();
};

} // namespace testkit

// For a test of what only a data folder has (its files, SQLite's file locks); skipped on the
// server.
#define SKIP_ON_SERVER()                                                                           \
    if (testkit::onServer())                                                                       \
    GTEST_SKIP() << "what only a data folder does"
