#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

// What the program's schema gives a database: what tells its file from the other five.
struct DatabaseSchema {
    QStringList tables;
    // The stamp (user_version) a file carries once it holds every table of this schema.
    int stamp = 0;
};

using SchemaOf = std::function<DatabaseSchema(const QString& database)>;

// What a database file holds, read without SQLite writing to it, its journals or its log.
struct FileContents {
    QStringList tables;
    int stamp = 0;
};

// The file's tables and stamp as its own pages hold them: a log or journal beside it is neither
// read nor touched. Raises a DbError (Damaged) when the file is not a database.
FileContents readUntouched(const QString& path);

// Why a file holding `held` is not the file of `database`, "" when it is: it holds the tables
// only another database has, none of the program's, or lacks a table its stamp says it holds.
// An older program's file, its stamp not yet current, may lack the tables an upgrade adds.
QString whyNotItsFile(const QString& database, const FileContents& held, const SchemaOf& schemaOf);

// The name of a write-ahead log beside `path` that the file's header does not call for (the
// program's files never keep one), "" when there is none: SQLite would take its pages into the
// file at the first read and delete it.
QString strayLogBeside(const QString& path);

} // namespace db
