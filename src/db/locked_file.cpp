/*
 * Opens a database file through SQLite's default file layer rather than as a connection, takes a
 * shared lock and, for writing, an exclusive one. Busy locks are retried until a deadline. Reads
 * and whole-file rewrites then go straight to the file's bytes under that lock. release unlocks,
 * closes and frees in that order, and runs both when a lock fails and at destruction.
 */
#include "db/locked_file.h"

#include "db/db_error.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cstdlib>
#include <sqlite3.h>

namespace db {

LockedFile::LockedFile(const QString& path, int busyTimeoutMs, Access access)
    : m_vfs(sqlite3_vfs_find(nullptr)), m_name(path.toUtf8()) {
    // The file layer keeps the name for as long as the file is open.
    m_file = static_cast<sqlite3_file*>(std::calloc(1, size_t(m_vfs->szOsFile)));
    int flags = (access == Access::Write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) |
                SQLITE_OPEN_MAIN_DB;
    if (m_vfs->xOpen(m_vfs, m_name.constData(), m_file, flags, &flags) != SQLITE_OK) {
        std::free(m_file);
        throw DbError(QStringLiteral("unable to open database file"), {}, DbError::Kind::Damaged);
    }
    m_open = true;
    // SQLite's file layer reaches an exclusive lock only from a shared one.
    lock(SQLITE_LOCK_SHARED, busyTimeoutMs);
    if (access == Access::Write)
        lock(SQLITE_LOCK_EXCLUSIVE, busyTimeoutMs);
}

void LockedFile::lock(int level, int busyTimeoutMs) {
    const QDeadlineTimer deadline(busyTimeoutMs);
    int locked = SQLITE_BUSY;
    // Retries every 20 ms while busy; a 5000 ms timeout allows about 250 tries.
    while ((locked = m_file->pMethods->xLock(m_file, level)) == SQLITE_BUSY &&
           !deadline.hasExpired())
        QThread::msleep(20);
    if (locked != SQLITE_OK) {
        // Frees the file here, since a throw from the constructor runs no destructor.
        release();
        throw DbError(QStringLiteral("database is locked"), {},
                      locked == SQLITE_BUSY ? DbError::Kind::Busy : DbError::Kind::Damaged);
    }
    m_locked = true;
}

LockedFile::~LockedFile() {
    release();
}

void LockedFile::release() {
    if (m_locked)
        m_file->pMethods->xUnlock(m_file, SQLITE_LOCK_NONE);
    m_locked = false;
    if (m_open)
        m_file->pMethods->xClose(m_file);
    m_open = false;
    std::free(m_file);
    m_file = nullptr;
}

bool LockedFile::savedByAnother() const {
    int reserved = 0;
    // A reserved lock held elsewhere means another connection has begun writing.
    m_file->pMethods->xCheckReservedLock(m_file, &reserved);
    return reserved != 0;
}

qint64 LockedFile::size() const {
    sqlite3_int64 bytes = 0;
    if (m_file->pMethods->xFileSize(m_file, &bytes) != SQLITE_OK)
        throw DbError(QStringLiteral("disk I/O error"), {}, DbError::Kind::Damaged);
    return bytes;
}

QByteArray LockedFile::read(qint64 offset, qint64 length) const {
    // Reads are clipped at the file's end: size 100, offset 90, length 20 gives 10 bytes; an
    // offset past the end gives none.
    const qint64 available = std::max<qint64>(0, std::min(length, size() - offset));
    QByteArray bytes(available, '\0');
    if (available > 0 &&
        m_file->pMethods->xRead(m_file, bytes.data(), int(available), offset) != SQLITE_OK)
        throw DbError(QStringLiteral("disk I/O error"), {}, DbError::Kind::Damaged);
    return bytes;
}

void LockedFile::writeAsIn(const QString& path) {
    // The largest page: SQLite's file layer writes less than 128 KiB at a time.
    constexpr qint64 kChunk = 65536;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        throw DbError(source.errorString(), {}, DbError::Kind::General);
    qint64 at = 0;
    for (QByteArray bytes; !(bytes = source.read(kChunk)).isEmpty(); at += bytes.size())
        if (m_file->pMethods->xWrite(m_file, bytes.constData(), int(bytes.size()), at) != SQLITE_OK)
            throw DbError(QStringLiteral("disk I/O error"), {}, DbError::Kind::General);
    if (source.error() != QFileDevice::NoError)
        throw DbError(source.errorString(), {}, DbError::Kind::General);
    // Truncating at the bytes written drops any tail, as when a 200-page file is replaced by a
    // 150-page one.
    if (m_file->pMethods->xTruncate(m_file, at) != SQLITE_OK ||
        m_file->pMethods->xSync(m_file, SQLITE_SYNC_FULL) != SQLITE_OK)
        throw DbError(QStringLiteral("disk I/O error"), {}, DbError::Kind::General);
}

} // namespace db
