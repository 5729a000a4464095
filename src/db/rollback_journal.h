#pragma once

#include <QString>
#include <QStringList>

namespace db {

class LockedFile;

// What the rollback journal beside a database file is to the file, read from SQLite's file
// format before SQLite, opening the file, plays it in: SQLite takes any journal whose first
// byte is not zero for the file's own, shortens the file to the size its header gives and
// writes its pages over the file's.
struct JournalFinding {
    enum class Kind {
        // None that opening plays: no journal, an empty one, one whose header was cleared,
        // or the journal of a save another workstation is making.
        None,
        // Of a save over several files that went through: its super-journal is gone, so
        // opening deletes it without playing it.
        SavedThrough,
        // The file's own save cut short, of the file as it lies now: opening rolls it back.
        OwnCutSave,
        // Whole and of the file's size, but without what tells whose it is: the file's first
        // page as the save found it, or as it left it before a change of schema; or, of a save
        // journaled in one part, pages the file holds otherwise, as another copy's journal and
        // the file's own commit whose writes a power cut reordered give alike.
        Unsure,
        // Of another file, or of this one as it lay at another time.
        NotItsOwn,
        // Not whole (a copy that stopped): opening would play only a part of it.
        CutShort,
    };
    Kind kind = Kind::None;
    // For NotItsOwn and CutShort: what tells it, in words for the administrator.
    QString why;
};

// Reads the file under the lock `file` holds, so that no workstation plays the journal or
// starts a save meanwhile.
JournalFinding examineJournal(const LockedFile& file, const QString& journalPath);

// Copies the file and its journal beside them, as they lie, before a rollback the program
// cannot tell is right, adding each copy's name to `kept` once it is whole. Raises a DbError
// when a copy cannot be written whole, of kind Full when the disk has no room for it.
void keepBeforeRollback(const LockedFile& file, const QString& path, QStringList& kept);

} // namespace db
