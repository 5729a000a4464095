#include "db/rollback_journal.h"

#include "db/db_error.h"
#include "db/locked_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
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
// Beside the change counter every commit stamps the counter again and SQLite's version.
constexpr int kVersionValidForAt = 92;
constexpr int kDatabaseHeaderBytes = 100;
// The journal of a save over several files ends with the super-journal's name, then its
// length, its checksum and the magic.
constexpr int kSuperJournalTailBytes = 16;
// SQLite's lock bytes lie in the page holding the byte at 1 GiB, which it never journals.
constexpr qint64 kPendingByte = 0x40000000;
constexpr quint32 kCountToTheEnd = 0xffffffff;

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

// A first page against another but for what every commit stamps on it.
bool sameButTheCommitStamp(QByteArray page, QByteArray other) {
    for (QByteArray* stamped : {&page, &other}) {
        stamped->replace(kChangeCounterAt, 4, QByteArray(4, '\0'));
        stamped->replace(kVersionValidForAt, 8, QByteArray(8, '\0'));
    }
    return page == other;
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
    // A save journaled in one part has written nothing into the file before its commit, which
    // writes the first page first, so the file's own journal gives back no more than the
    // commit's stamp on it. A power cut may reorder the commit's writes, though: a journal that
    // gives back more is another file's, or the file's own commit cut in such a way.
    if (finding.kind == JournalFinding::Kind::OwnCutSave && parts == 1 &&
        (changesPages || pagesNow != pagesAtStart || !sameButTheCommitStamp(firstPage, lying)))
        finding.kind = JournalFinding::Kind::Unsure;
    return finding;
}

void keepBeforeRollback(const LockedFile& file, const QString& path, QStringList& kept) {
    constexpr qint64 kChunk = 4 << 20;
    for (const QString& source : {path, path + QStringLiteral("-journal")}) {
        QString name = source + QStringLiteral(".before-rollback");
        for (int n = 2; QFileInfo::exists(name); ++n)
            name = source + QStringLiteral(".before-rollback-%1").arg(n);
        QSaveFile copy(name);
        QFile journal(source);
        const bool isFile = source == path;
        // Unbuffered, a write the disk has room for only in part fails with the reason at
        // its rest.
        bool whole = copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                     (isFile || journal.open(QIODevice::ReadOnly));
        for (qint64 at = 0; whole; at += kChunk) {
            const QByteArray bytes = isFile ? file.read(at, kChunk) : journal.read(kChunk);
            if (bytes.isEmpty())
                break;
            whole = writeWhole(copy, bytes);
        }
        if (!whole || !copy.commit()) {
            const bool noRoom = copy.error() == QFileDevice::ResourceError;
            throw DbError(QStringLiteral("cannot keep a copy of %1 as %2: %3")
                              .arg(QFileInfo(source).fileName(), QFileInfo(name).fileName(),
                                   noRoom ? QStringLiteral("the disk has no room for it")
                                          : copy.errorString()),
                          {}, noRoom ? DbError::Kind::Full : DbError::Kind::General);
        }
        kept << QFileInfo(name).fileName();
    }
}

} // namespace db
