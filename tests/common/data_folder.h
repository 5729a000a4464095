#pragma once

#include "db/connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testkit {

// A fresh data folder with the full schema in a temporary directory, gone after the test.
class DataFolder {
public:
    DataFolder();
    QString path() const { return m_dir.path(); }
    db::Connection& connection() { return *m_connection; }
    // Another workstation's connection to the same folder.
    std::unique_ptr<db::Connection> openAnother() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_connection;
};

// Base fixture: `db` is the connection to a fresh folder.
class DatabaseTest : public ::testing::Test {
protected:
    DataFolder folder;
    db::Connection& db = folder.connection();
};

} // namespace testkit
