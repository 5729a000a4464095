#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3_file;
struct sqlite3_vfs;

namespace db {

// A database file read through SQLite's own file layer under a shared lock, as SQLite reads it
// before it looks for a journal: while it is held no workstation writes the file or rolls a
// journal back into it, and the locks other connections of this process hold are left in
// place (closing a file opened another way would drop them). Opened to be written, it holds
// the exclusive lock, as a commit does: no workstation reads it meanwhile.
class LockedFile {
public:
    enum class Access { Read, Write };
    // Raises a DbError (Damaged) when the file cannot be opened; one that another connection
    // holds exclusively, or to be written any lock, waits up to `busyTimeoutMs` and then raises
    // a DbError (Busy).
    LockedFile(const QString& path, int busyTimeoutMs, Access access = Access::Read);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Whether another connection is in the middle of a save: its journal is then its own and
    // alive, not one left by a save cut short.
    bool savedByAnother() const;
    qint64 size() const;
    // `length` bytes from `offset`, fewer where the file ends.
    QByteArray read(qint64 offset, qint64 length) const;
    // Opened to be written: makes the file, byte for byte, what the file at `path` holds, and
    // syncs it. Raises a DbError when it cannot.
    void writeAsIn(const QString& path);

private:
    void release();
    void lock(int level, int busyTimeoutMs);

    sqlite3_vfs* m_vfs = nullptr;
    QByteArray m_name;
    sqlite3_file* m_file = nullptr;
    bool m_open = false;
    bool m_locked = false;
};

} // namespace db
