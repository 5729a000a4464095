/*
 * Extracts one named member from a zip archive held in memory. It finds the
 * end-of-central-directory record, walks the central directory entries until the name matches, and
 * jumps through the local header to the member's data. A stored member comes back as it is; any
 * other member is inflated as raw deflate into a buffer of its recorded size. A missing file, a
 * missing record or a missing member gives an empty array.
 */
#include "xlsx_reader.h"

#include <QFile>
#include <QtEndian>
#include <zlib.h>

namespace {

// Reads a little-endian integer at byte offset `at`; the two or four bytes read must lie within
// `data`.
quint16 u16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}
quint32 u32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// A negative window size makes zlib expect raw deflate data with no header. The output buffer is
// fixed at `size`, and only a stream that ends completely within it counts; any other result gives
// an empty array.
QByteArray inflateRaw(const QByteArray& packed, qsizetype size) {
    QByteArray out(size, '\0');
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    inflateInit2(&stream, -MAX_WBITS);
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

QByteArray zipMember(const QString& zipPath, const QString& member) {
    QFile file(zipPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = file.readAll();
    // The end-of-central-directory signature. The last occurrence is taken because the record sits
    // near the end of the archive.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return {};
    // Offset 16 of that record holds where the central directory starts, and offset 10 holds the
    // total number of entries.
    qsizetype entry = u32(zip, end + 16);
    for (int i = 0, count = u16(zip, end + 10); i < count; ++i) {
        const quint16 method = u16(zip, entry + 10);
        const quint32 packedSize = u32(zip, entry + 20);
        const quint32 size = u32(zip, entry + 24);
        const quint16 nameLength = u16(zip, entry + 28);
        const qsizetype local = u32(zip, entry + 42);
        const QString name = QString::fromUtf8(zip.mid(entry + 46, nameLength));
        if (name == member) {
            // A local header is 30 bytes, followed by the name (length at offset 26) and the extra
            // field (length at 28). With a 24-byte name and no extra field, the data starts at
            // local + 54.
            const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
            const QByteArray packed = zip.mid(data, packedSize);
            return method == 0 ? packed : inflateRaw(packed, size);
        }
        // The next central entry begins after the 46-byte header, the name, the extra field
        // (length at 30) and the comment (length at 32).
        entry += 46 + nameLength + u16(zip, entry + 30) + u16(zip, entry + 32);
    }
    return {};
}
