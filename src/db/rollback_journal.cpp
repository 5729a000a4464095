#include "db/rollback_journal.h"

#include "db/database_file.h"
#include "db/db_error.h"
#include "db/locked_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace db {

namespace {

const QByteArray kJournalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
const QByteArray kDatabaseMagic("SQLite format 3\0", 16);
// A journal's header: magic, pages counted, checksum nonce, the file's pages when the save
// began, sector size, page size. Each part of the journal starts at a sector.
constexpr int kHeaderBytes = 28;
// A database header's fields.
constexpr int kPageSizeAt = 16;
constexpr int kChangeCounterAt = 24;
constexpr int kSchemaCookieAt = 40;
constexpr int kTextEncodingAt = 56;
constexpr int kApplicationIdAt = 68;
constexpr int kDatabaseHeaderBytes = 100;
// The journal of a save over several files ends with the super-journal's name, then its
// length, its checksum and the magic.
constexpr int kSuperJournalTailBytes = 16;
// SQLite's lock bytes lie in the page holding the byte at 1 GiB, which it never journals.
constexpr qint64 kPendingByte = 0x40000000;
constexpr quint32 kCountToTheEnd = 0xffffffff;
// How much of a file a copy or a comparison reads at a time.
constexpr qint64 kCopyChunk = 4 << 20;

quint32 bigEndian(const QByteArray& bytes, qsizetype at, int width = 4) {
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

bool powerOfTwo(quint32 value) {
    return value != 0 && (value & (value - 1)) == 0;
}

// A database header's page size; 1 stands for 65536.
quint32 pageSizeOf(const QByteArray& header) {
    const quint32 size = bigEndian(header, kPageSizeAt, 2);
    return size == 1 ? 65536 : size;
}

// What SQLite checks a journaled page by: the header's nonce and every 200th byte from the end.
quint32 checksum(quint32 nonce, const char* page, quint32 pageSize) {
    quint32 sum = nonce;
    for (qint64 i = qint64(pageSize) - 200; i > 0; i -= 200)
        sum += quint8(page[i]);
    return sum;
}

bool holdsOnlyZeros(const LockedFile& file) {
    constexpr qint64 kChunk = 1 << 20;
    const qint64 size = file.size();
    for (qint64 at = 0; at < size; at += kChunk) {
        const QByteArray bytes = file.read(at, kChunk);
        if (bytes.count('\0') != bytes.size())
            return false;
    }
    return true;
}

// The super-journal named at the journal's end, as SQLite reads it: none where the name is
// longer than a path SQLite opens or its checksum fails.
QByteArray superJournalNamed(QFile& journal, qint64 size) {
    if (size < kSuperJournalTailBytes)
        return {};
    journal.seek(size - kSuperJournalTailBytes);
    const QByteArray tail = journal.read(kSuperJournalTailBytes);
    const qint64 length = bigEndian(tail, 0);
    if (!tail.endsWith(kJournalMagic) || length == 0 || length > size - kSuperJournalTailBytes ||
        length > sqlite3_vfs_find(nullptr)->mxPathname)
        return {};
    journal.seek(size - kSuperJournalTailBytes - length);
    QByteArray name = journal.read(length);
    quint32 sum = bigEndian(tail, 4);
    // Summed a char at a time, as SQLite sums it.
    for (const char c : name)
        sum -= quint32(int(c));
    if (sum != 0)
        return {};
    if (const qsizetype end = name.indexOf('\0'); end >= 0)
        name.truncate(end);
    return name;
}

// Whether SQLite, about to play a journal, finds the file at `path`: it takes an empty file
// for none, and stops the opening where it cannot tell.
bool sqliteFinds(const QByteArray& path) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    int found = 1;
    vfs->xAccess(vfs, path.constData(), SQLITE_ACCESS_EXISTS, &found);
    return found != 0;
}

bool writeWhole(QSaveFile& copy, const QByteArray& bytes) {
    for (qint64 at = 0; at < bytes.size();) {
        const qint64 written = copy.write(bytes.constData() + at, bytes.size() - at);
        if (written <= 0)
            return false;
        at += written;
    }
    return true;
}

// Whether the file at `copy` holds the bytes `read` gives, chunk by chunk from the start.
bool holdsTheSame(const QString& copy, qint64 size,
                  const std::function<QByteArray(qint64 at, qint64 length)>& read) {
    QFile kept(copy);
    if (kept.size() != size || !kept.open(QIODevice::ReadOnly))
        return false;
    for (qint64 at = 0; at < size; at += kCopyChunk)
        if (kept.read(kCopyChunk) != read(at, kCopyChunk))
            return false;
    return true;
}

JournalFinding notItsOwn(const QString& why) {
    return {JournalFinding::Kind::NotItsOwn, why};
}

JournalFinding cutShort(const QString& why) {
    return {JournalFinding::Kind::CutShort, why};
}

// A journaled first page (`journaled`, of the file as the save found it) against the file's
// first page as it lies: SQLite keeps it in memory until the save's commit, which writes it
// first, its change counter one up; without a change of schema its table of tables is as it
// was. A commit of a change of schema, cut, leaves only the header to compare.
JournalFinding judgeFirstPage(const QByteArray& journaled, const QByteArray& lying,
                              quint32 pageSize) {
    if (!journaled.startsWith(kDatabaseMagic) || pageSizeOf(journaled) != pageSize)
        return notItsOwn(QStringLiteral("its first page is not a database's first page"));
    const quint32 then = bigEndian(journaled, kChangeCounterAt);
    const quint32 now = bigEndian(lying, kChangeCounterAt);
    if (now != then && now != then + 1)
        return notItsOwn(QStringLiteral("it was written at the file's save %1, and the file lies "
                                        "as at its save %2")
                             .arg(then + 1)
                             .arg(now));
    const auto same = [&](int at, int width) {
        return journaled.mid(at, width) == lying.mid(at, width);
    };
    const bool schemaChanged = !same(kSchemaCookieAt, 4);
    if (now == then ? journaled == lying
                    : !schemaChanged && journaled.mid(kDatabaseHeaderBytes) ==
                                            lying.mid(kDatabaseHeaderBytes))
        return {JournalFinding::Kind::OwnCutSave, {}};
    if (now == then + 1 && schemaChanged && same(kTextEncodingAt, 4) &&
        same(kApplicationIdAt, 4) &&
        bigEndian(journaled, kSchemaCookieAt) < bigEndian(lying, kSchemaCookieAt))
        return {JournalFinding::Kind::Unsure, {}};
    return notItsOwn(QStringLiteral("its first page is another file's"));
}

} // namespace

JournalFinding examineJournal(const LockedFile& file, const QString& journalPath) {
    QFile journal(journalPath);
    if (!journal.exists() || file.savedByAnother())
        return {};
    if (!journal.open(QIODevice::ReadOnly))
        return notItsOwn(QStringLiteral("it cannot be read: %1").arg(journal.errorString()));
    const qint64 size = journal.size();
    const QByteArray header = journal.read(kHeaderBytes);
    // SQLite leaves such a journal alone.
    if (header.isEmpty() || header[0] == '\0')
        return {};
    if (!header.startsWith(kJournalMagic.left(header.size())) ||
        (header.size() >= kJournalMagic.size() && !header.startsWith(kJournalMagic)))
        return notItsOwn(QStringLiteral("it does not begin as a rollback journal does"));
    if (header.size() < kHeaderBytes)
        return cutShort(QStringLiteral("it ends within its header"));
    const quint32 sector = bigEndian(header, 20);
    const quint32 pageSize = bigEndian(header, 24);
    const quint32 pagesAtStart = bigEndian(header, 16);
    if (!powerOfTwo(sector) || sector < 32 || sector > 65536 || !powerOfTwo(pageSize) ||
        pageSize < 512 || pageSize > 65536)
        return notItsOwn(QStringLiteral("its header is not a rollback journal's"));
    // A save over several files went through once its super-journal was deleted; SQLite reads
    // that name before anything else of the journal.
    if (const QByteArray super = superJournalNamed(journal, size);
        !super.isEmpty() && !sqliteFinds(super))
        return {JournalFinding::Kind::SavedThrough, {}};

    // A new file's creation cut before SQLite wrote its first page, the file sized for the
    // commit or not yet: the rollback empties a file that holds nothing.
    const bool unwritten = pagesAtStart == 0 && holdsOnlyZeros(file);
    if (file.size() == 0 && !unwritten)
        return notItsOwn(QStringLiteral("the file is empty"));
    const QByteArray lying = file.read(0, pageSize);
    if (!unwritten && (!lying.startsWith(kDatabaseMagic) || lying.size() < kDatabaseHeaderBytes))
        return notItsOwn(QStringLiteral("the file does not begin as a database does"));
    if (!unwritten && pageSizeOf(lying) != pageSize)
        return notItsOwn(QStringLiteral("its pages are of %1 bytes, the file's of %2")
                             .arg(pageSize)
                             .arg(pageSizeOf(lying)));

    // Part by part as SQLite plays it: a part's header, then the pages it counts. Pages
    // journaled after the last count are not played, but tell the file as the save found it
    // all the same: SQLite writes the first page only at the commit, counted by then.
    const qint64 pagesNow = file.size() / pageSize;
    const qint64 recordBytes = qint64(pageSize) + 8;
    const quint32 pendingBytePage = quint32(kPendingByte / pageSize) + 1;
    QByteArray firstPage;
    qint64 pagesPlayed = 0;
    // A save starts a part of its journal each time it writes pages into the file before its
    // commit.
    int parts = 0;
    // Whether the first part plays a page other than the first one that the file does not
    // hold as the journal does.
    bool changesPages = false;
    QSet<quint32> playedPastTheEnd;
    bool played = false;
    for (qint64 at = 0; !played; at = (at + sector - 1) / sector * sector) {
        journal.seek(at);
        const QByteArray part = journal.read(kHeaderBytes);
        // SQLite writes a part's magic and count when it syncs the part: one not yet synced
        // ends what is played.
        const bool synced = part.startsWith(kJournalMagic);
        const bool unsynced = at > 0 && part.startsWith(QByteArray(12, '\0'));
        if (at > 0 && !synced && !unsynced)
            break;
        ++parts;
        if (at > 0 && at + sector > size)
            break;
        if (part.size() < kHeaderBytes || at + sector > size)
            return cutShort(QStringLiteral("it ends within its header"));
        const quint32 nonce = bigEndian(part, 12);
        at += sector;
        const qint64 held = (size - at) / recordBytes;
        const quint32 counted = bigEndian(part, 8);
        const qint64 pages = counted == kCountToTheEnd ? held : qint64(counted);
        played = unsynced;
        if (pages > held)
            return cutShort(QStringLiteral("its header counts %1 pages, of which it holds %2")
                                .arg(pages)
                                .arg(held));
        journal.seek(at);
        for (qint64 i = 0; i < held; ++i, at += recordBytes) {
            const QByteArray record = journal.read(recordBytes);
            const quint32 page = bigEndian(record, 0);
            const bool whole = checksum(nonce, record.constData() + 4, pageSize) ==
                               bigEndian(record, recordBytes - 4);
            if (i >= pages) {
                if (!whole || page == 0 || page > pagesAtStart)
                    break;
            } else if ((played = page == 0 || page == pendingBytePage)) {
                break; // where SQLite stops playing
            } else if (!whole) {
                return cutShort(QStringLiteral("its page %1 is not as it was written").arg(page));
            } else if (page > pagesAtStart) {
                return notItsOwn(QStringLiteral("it holds page %1 of a file of %2 pages")
                                     .arg(page)
                                     .arg(pagesAtStart));
            } else {
                ++pagesPlayed;
                if (page > pagesNow)
                    playedPastTheEnd.insert(page);
                else if (page != 1 && parts == 1 && !changesPages)
                    changesPages =
                        file.read(qint64(page - 1) * pageSize, pageSize) != record.mid(4, pageSize);
            }
            if (page == 1 && firstPage.isEmpty())
                firstPage = record.mid(4, pageSize);
        }
    }
    if (unwritten)
        return {JournalFinding::Kind::OwnCutSave, {}};
    // SQLite shortens a file only at the end of a commit, after the first page: once the
    // journal is deleted, or, in older versions, with every page it cuts off journaled. A
    // rollback leaves zeros where it gives no page back.
    const bool committing = !firstPage.isEmpty() && bigEndian(lying, kChangeCounterAt) ==
                                                        bigEndian(firstPage, kChangeCounterAt) + 1;
    const qint64 lacked = pagesAtStart - pagesNow -
                          (pendingBytePage > pagesNow && pendingBytePage <= pagesAtStart ? 1 : 0);
    if (pagesNow < pagesAtStart && (!committing || playedPastTheEnd.size() < lacked))
        return notItsOwn(QStringLiteral("it was written when the file had %1 pages, and it has %2")
                             .arg(pagesAtStart)
                             .arg(pagesNow));
    // Nothing to play, nothing to cut: opening only deletes it.
    if (pagesPlayed == 0 && pagesNow == pagesAtStart && firstPage.isEmpty())
        return {JournalFinding::Kind::OwnCutSave, {}};
    if (firstPage.isEmpty())
        return {JournalFinding::Kind::Unsure, {}};
    JournalFinding finding = judgeFirstPage(firstPage, lying, pageSize);
    // A save journaled in one part writes nothing into the file before its commit, which sizes
    // the file for it, then writes the first page first, its change counter one up: a counter
    // one up is the file's own commit under way, and pages past the size the save began at
    // are cut away by the rollback. With the counter as the journal's, the file's own journal
    // gives back no page the file holds otherwise; one that does is another copy's, or the
    // file's own commit whose writes a power cut reordered.
    if (finding.kind == JournalFinding::Kind::OwnCutSave && parts == 1 && !committing &&
        changesPages)
        finding.kind = JournalFinding::Kind::Unsure;
    return finding;
}

// Copies `source`, the locked file or its journal, beside it as it lies, unless a copy of the
// same bytes lies there already.
KeptBeforeRollback::Copy KeptBeforeRollback::copyBeside(const LockedFile& file,
                                                        const QString& source, bool isFile) {
    QFile journal(source);
    if (!isFile && !journal.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("cannot read %1: %2")
                          .arg(QFileInfo(source).fileName(), journal.errorString()));
    const qint64 size = isFile ? file.size() : journal.size();
    const auto read = [&](qint64 at, qint64 length) {
        if (isFile)
            return file.read(at, length);
        journal.seek(at);
        return journal.read(length);
    };
    QString name = source + QStringLiteral(".before-rollback");
    for (int n = 2; QFileInfo::exists(name); ++n) {
        if (holdsTheSame(name, size, read))
            return {name, false};
        name = source + QStringLiteral(".before-rollback-%1").arg(n);
    }
    QSaveFile copy(name);
    // Unbuffered, a write the disk has room for only in part fails with the reason at its rest.
    bool whole = copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 at = 0; whole && at < size; at += kCopyChunk)
        whole = writeWhole(copy, read(at, kCopyChunk));
    if (!whole || !copy.commit()) {
        const bool noRoom = copy.error() == QFileDevice::ResourceError;
        throw DbError(QStringLiteral("cannot keep a copy of %1 as %2: %3")
                          .arg(QFileInfo(source).fileName(), QFileInfo(name).fileName(),
                               noRoom ? QStringLiteral("the disk has no room for it")
                                      : copy.errorString()),
                      {}, noRoom ? DbError::Kind::Full : DbError::Kind::General);
    }
    return {name, true};
}

void KeptBeforeRollback::keep(const LockedFile& file, const QString& path) {
    Kept& kept = m_kept.emplace_back();
    kept.path = path;
    try {
        kept.file = copyBeside(file, path, true);
        kept.journal = copyBeside(file, path + QStringLiteral("-journal"), false);
    } catch (const DbError&) {
        // Nothing is rolled back: no copy is left for it.
        dropUnplayed();
        throw;
    }
}

QStringList KeptBeforeRollback::copiesOf(const QString& path) const {
    const Kept* kept = of(path);
    if (!kept)
        return {};
    return {QFileInfo(kept->file.path).fileName(), QFileInfo(kept->journal.path).fileName()};
}

const KeptBeforeRollback::Kept* KeptBeforeRollback::of(const QString& path) const {
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                   [&](const Kept& k) { return k.path == path; });
    return kept == m_kept.end() ? nullptr : &*kept;
}

void KeptBeforeRollback::playing(const QString& path) {
    for (Kept& kept : m_kept)
        if (kept.path == path)
            kept.played = true;
}

bool KeptBeforeRollback::keptSound(const QString& path) const {
    const Kept* kept = of(path);
    return kept && soundUntouched(kept->file.path);
}

void KeptBeforeRollback::dropUnplayed() {
    std::erase_if(m_kept, [](const Kept& kept) {
        if (kept.played)
            return false;
        for (const Copy& copy : {kept.file, kept.journal})
            if (copy.made)
                QFile::remove(copy.path);
        return true;
    });
}

void KeptBeforeRollback::putBack(const QString& path, int busyTimeoutMs) {
    const Kept* kept = of(path);
    if (!kept)
        return;
    LockedFile(path, busyTimeoutMs, LockedFile::Access::Write).writeAsIn(kept->file.path);
    QFile::remove(kept->file.path);
    std::erase_if(m_kept, [&](const Kept& k) { return k.path == path; });
}

QStringList KeptBeforeRollback::played() const {
    QStringList copies;
    for (const Kept& kept : m_kept)
        if (kept.played)
            copies << QFileInfo(kept.file.path).fileName()
                   << QFileInfo(kept.journal.path).fileName();
    return copies;
}

} // namespace db
