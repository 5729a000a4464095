#pragma once

#include <QString>
#include <QStringList>
#include <vector>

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

// The copies an opening keeps of files and their journals, as they lay, before rollbacks it
// cannot tell are right: what it tells of them follows what it did with them.
class KeptBeforeRollback {
public:
    // Copies the file at `path` and its journal beside them (as `Billing.db.before-rollback`,
    // `Billing.db-journal.before-rollback`, numbered after the first), unless copies of the
    // same bytes lie there already. Raises a DbError when a copy cannot be written whole, of
    // kind Full when the disk has no room for it.
    void keep(const LockedFile& file, const QString& path);
    // The names of the copies of the file at `path` and of its journal.
    QStringList copiesOf(const QString& path) const;
    // Opening the file at `path` plays its journal from here on: its copies hold what the
    // rollback changes.
    void playing(const QString& path);
    // Removes the copies this opening made of files whose journals it has not played: they hold
    // nothing but what still lies beside them.
    void dropUnplayed();
    // Makes the file at `path` again what its copy holds, under the exclusive lock, and lets
    // that copy go; the journal's stays where it lies. Raises a DbError when it cannot.
    void putBack(const QString& path, int busyTimeoutMs);
    // Whether the file at `path` was kept, and its copy is sound: damage the file has after its
    // rollback is then the rollback's.
    bool keptSound(const QString& path) const;
    // The copies of the files whose journals were played, in the order kept.
    QStringList played() const;

private:
    struct Copy {
        QString path;
        // Made by this opening, rather than found lying there.
        bool made = false;
    };
    struct Kept {
        QString path;
        Copy file;
        Copy journal;
        bool played = false;
    };
    static Copy copyBeside(const LockedFile& file, const QString& source, bool isFile);
    const Kept* of(const QString& path) const;
    std::vector<Kept> m_kept;
};

} // namespace db
