#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class LockedFile;

// What the program's schema gives a database: what tells its file from the other five.
struct DatabaseSchema {
    QStringList tables;
    // The stamp (user_version) a file carries once it holds every table of this schema.
    int stamp = 0;
    // The tables a file of an older stamp holds all the same: those every program that
    // stamped its files made, and those every earlier one made (a file stamped 0).
    QStringList heldWhenStamped;
    QStringList heldWhenUnstamped;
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

// Whether SQLite's quick check finds the file sound as its own pages hold it, read as
// readUntouched reads it.
bool soundUntouched(const QString& path);

// Why a file holding `held` is not the file of `database`, "" when it is: it holds the tables
// only another database has, none of the program's, or lacks a table its stamp says it holds.
// An older program's file, its stamp not yet current, may lack only the tables the upgrades
// after its program add.
QString whyNotItsFile(const QString& database, const FileContents& held, const SchemaOf& schemaOf);

// The name of a write-ahead log beside `path`, "" when there is none: the program's files never
// keep one, and SQLite would take its pages into the file at the first read and delete it,
// whatever the file's header says.
QString strayLogBeside(const QString& path);

// Whether the file's header says it keeps a write-ahead log, which a reader that may not
// write can open only as a file nobody changes.
bool writesAhead(const LockedFile& file);

// The name SQLite opens `path` by as a file nobody changes: no lock taken, no journal rolled
// back, no log read or made beside it; read only.
QString unchangingUri(const QString& path);

} // namespace db
