#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
}

namespace server {

// One table of a copy: its rows in the original and in the copy, read back before the commit.
struct CopiedTable {
    QString table; // Database..table
    qint64 originalRows = 0;
    qint64 copiedRows = 0;
};

struct CopyReport {
    QVector<CopiedTable> tables;
    // Admissions and visits whose balance was weighed in both and found equal.
    int bills = 0;
    qint64 rows() const;
};

// The tables a copy moves (Database..table), the six databases in their order: every table
// of the program's schema.
QStringList copiedTables();

// The first table of the program's schema (Database..table) that holds rows beyond those the
// schema writes itself, or "" when none does: a database as its schemas were made.
QString firstTableWithRows(db::Connection& c);

// Raises a DbError for the administrator, naming the folder, when `folder` is no data folder
// to copy: not there, or without some of the six database files (named).
void requireFolderToCopy(const QString& folder);

// Copies every row of every table of the six databases from `from` into `to`, the keys and
// number series as they stand, in one transaction on `to`: all of it or nothing. `to` must
// have the program's schema and no rows beyond those the schema writes itself. Before the
// commit the copy checks itself: the rows of each table and the balance of every admission
// and visit must equal the original's. A refusal or a failure raises a DbError saying why;
// `to` is then as it was.
CopyReport copyDatabase(db::Connection& from, db::Connection& to);

} // namespace server
