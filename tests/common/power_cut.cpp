/*
 * Lets a test copy a data folder just before a chosen SQLite disk step, by wrapping SQLite's
 * default file layer in a pass-through one. Each opened file is a CutFile header followed, in the
 * same allocation, by the underlying layer's file. Every method forwards to that inner file.
 * Writes, truncates, syncs, size hints and deletes first report a DiskStep to the PowerCut held in
 * `active`. PowerCut makes the wrapper the default on construction and puts the underlying layer
 * back on destruction. `active` holds only the most recently constructed PowerCut.
 */
#include "power_cut.h"

#include "folder_files.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace testkit {

namespace {

// The PowerCut that receives steps. It is null outside a cut's lifetime, and then the hooks only
// forward.
PowerCut* active = nullptr;

// A file opened through the cut: the file layer's own follows it.
struct CutFile {
    // Must come first, so that the sqlite3_file* SQLite passes can be cast back to the whole
    // CutFile.
    sqlite3_file base;
    // The name SQLite passed to xOpen, kept as a pointer without copying. It can be null for a
    // nameless temporary file, and no steps are reported for such a file.
    const char* path;
    // The inner file starts at the first byte past this struct, in the extra space that szOsFile
    // reserves.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

CutFile* cut(sqlite3_file* file) {
    return reinterpret_cast<CutFile*>(file);
}

sqlite3_file* real(sqlite3_file* file) {
    return cut(file)->real();
}

// cutVfs stores the underlying layer in pAppData.
sqlite3_vfs* realVfs(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

// The path is converted only when a cut is live and the file has a name.
void before(DiskStep::Kind kind, const char* path, qint64 offset = 0) {
    if (active && path)
        active->before({kind, QString::fromUtf8(path), offset});
}

// Version 3 tables carry the shared-memory and memory-map entries too. These are forwarded as
// well, so WAL and mapped pages keep working through the wrapper.
const sqlite3_io_methods kMethods = {
    3,
    [](sqlite3_file* f) {
        const int rc = real(f)->pMethods->xClose(real(f));
        f->pMethods = nullptr;
        return rc;
    },
    [](sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
        return real(f)->pMethods->xRead(real(f), out, amount, offset);
    },
    [](sqlite3_file* f, const void* bytes, int amount, sqlite3_int64 offset) {
        // The step is reported before the bytes reach the file. A copy taken here therefore lacks
        // them: a cut picked at offset 4096 of a journal leaves that page unwritten in the copy.
        before(DiskStep::Kind::Write, cut(f)->path, offset);
        return real(f)->pMethods->xWrite(real(f), bytes, amount, offset);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
        before(DiskStep::Kind::Resize, cut(f)->path, size);
        return real(f)->pMethods->xTruncate(real(f), size);
    },
    [](sqlite3_file* f, int flags) {
        before(DiskStep::Kind::Sync, cut(f)->path);
        return real(f)->pMethods->xSync(real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    },
    [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
    [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
    [](sqlite3_file* f, int* reserved) {
        return real(f)->pMethods->xCheckReservedLock(real(f), reserved);
    },
    [](sqlite3_file* f, int op, void* arg) {
        // With pages mapped, the hint sets the file's new size before the commit writes.
        if (op == SQLITE_FCNTL_SIZE_HINT)
            before(DiskStep::Kind::Resize, cut(f)->path, *static_cast<sqlite3_int64*>(arg));
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
    [](sqlite3_file* f, int deleteFlag) {
        return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return real(f)->pMethods->xFetch(real(f), offset, amount, out);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return real(f)->pMethods->xUnfetch(real(f), offset, page);
    },
};

// Builds the wrapper over whichever layer is the default at the first call. Every other entry of
// the file layer simply forwards to that layer.
sqlite3_vfs cutVfs() {
    sqlite3_vfs* underneath = sqlite3_vfs_find(nullptr);
    sqlite3_vfs vfs{};
    vfs.iVersion = 3;
    // Each file SQLite allocates gets the CutFile header plus the underlying layer's own size, so
    // the inner file fits right after the header.
    vfs.szOsFile = int(sizeof(CutFile)) + underneath->szOsFile;
    vfs.mxPathname = underneath->mxPathname;
    vfs.zName = "power-cut";
    vfs.pAppData = underneath;
    vfs.xOpen = [](sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags,
                   int* outFlags) {
        CutFile* file = cut(f);
        file->path = name;
        const int rc = realVfs(v)->xOpen(realVfs(v), name, file->real(), flags, outFlags);
        // Mirrors the inner open. If the inner layer left no method table, the wrapper has none
        // either, and SQLite then does not call the wrapper's xClose for that file.
        file->base.pMethods = file->real()->pMethods ? &kMethods : nullptr;
        return rc;
    };
    vfs.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
        // A delete is reported before it happens, so a copy taken here still holds the file, for
        // example a journal about to be removed.
        before(DiskStep::Kind::Delete, name);
        return realVfs(v)->xDelete(realVfs(v), name, syncDir);
    };
    vfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
        return realVfs(v)->xAccess(realVfs(v), name, flags, out);
    };
    vfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int size, char* out) {
        return realVfs(v)->xFullPathname(realVfs(v), name, size, out);
    };
    vfs.xDlOpen = [](sqlite3_vfs* v, const char* name) {
        return realVfs(v)->xDlOpen(realVfs(v), name);
    };
    vfs.xDlError = [](sqlite3_vfs* v, int size, char* out) {
        realVfs(v)->xDlError(realVfs(v), size, out);
    };
    vfs.xDlSym = [](sqlite3_vfs* v, void* library, const char* symbol) {
        return realVfs(v)->xDlSym(realVfs(v), library, symbol);
    };
    vfs.xDlClose = [](sqlite3_vfs* v, void* library) { realVfs(v)->xDlClose(realVfs(v), library); };
    vfs.xRandomness = [](sqlite3_vfs* v, int size, char* out) {
        return realVfs(v)->xRandomness(realVfs(v), size, out);
    };
    vfs.xSleep = [](sqlite3_vfs* v, int microseconds) {
        return realVfs(v)->xSleep(realVfs(v), microseconds);
    };
    vfs.xCurrentTime = [](sqlite3_vfs* v, double* now) {
        return realVfs(v)->xCurrentTime(realVfs(v), now);
    };
    vfs.xGetLastError = [](sqlite3_vfs* v, int size, char* out) {
        return realVfs(v)->xGetLastError(realVfs(v), size, out);
    };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* now) {
        return realVfs(v)->xCurrentTimeInt64(realVfs(v), now);
    };
    vfs.xSetSystemCall = [](sqlite3_vfs* v, const char* name, sqlite3_syscall_ptr call) {
        return realVfs(v)->xSetSystemCall(realVfs(v), name, call);
    };
    vfs.xGetSystemCall = [](sqlite3_vfs* v, const char* name) {
        return realVfs(v)->xGetSystemCall(realVfs(v), name);
    };
    vfs.xNextSystemCall = [](sqlite3_vfs* v, const char* name) {
        return realVfs(v)->xNextSystemCall(realVfs(v), name);
    };
    return vfs;
}

// Made over the file layer that is the default at the first cut, SQLite's own.
sqlite3_vfs& theCut() {
    // Built once as a function-local static. Later cuts reuse it, so the layer underneath stays
    // the one that was the default at the first cut.
    static sqlite3_vfs vfs = cutVfs();
    return vfs;
}

} // namespace

PowerCut::PowerCut(const QString& folder, std::function<bool(const DiskStep&)> cutBefore)
    : m_folder(folder), m_cutBefore(std::move(cutBefore)) {
    // Registering with the default flag makes connections opened from now on use the wrapper.
    // Connections already open keep the layer they were opened with.
    active = this;
    sqlite3_vfs_register(&theCut(), 1);
}

PowerCut::~PowerCut() {
    // The inner layer is made the default again before the wrapper is unregistered, so new
    // connections open on SQLite's own layer afterwards.
    sqlite3_vfs_register(realVfs(&theCut()), 1);
    sqlite3_vfs_unregister(&theCut());
    active = nullptr;
}

void PowerCut::before(const DiskStep& step) {
    // Only the first picked step takes a copy; once m_left holds files, no later step is offered
    // to cutBefore. If the folder was empty at the pick, m_left stays empty and steps keep being
    // offered.
    if (m_left.isEmpty() && m_cutBefore(step))
        m_left = bytesIn(m_folder);
}

// Removes every file that bytesIn finds, then writes each kept file whole from its saved bytes.
void putBack(const QString& folder, const QMap<QString, QByteArray>& bytes) {
    const QDir dir(folder);
    for (const QString& name : bytesIn(folder).keys())
        QFile::remove(dir.filePath(name));
    for (auto kept = bytes.begin(); kept != bytes.end(); ++kept) {
        QFile file(dir.filePath(kept.key()));
        file.open(QIODevice::WriteOnly);
        file.write(kept.value());
    }
}

} // namespace testkit
