#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>

namespace testkit {

// A step SQLite is about to take on a file of the disk.
struct DiskStep {
    // Resize: the file cut or grown to a size, or grown ahead of a commit's writes.
    enum class Kind { Write, Sync, Resize, Delete };
    Kind kind;
    // The file's full path.
    QString path;
    // Where a write begins; the size a resize gives.
    qint64 offset = 0;
};

// While it lives, SQLite reaches every file it opens through it: before the first step that
// `cutBefore` picks, it takes what the folder holds, as the power going then leaves the disk
// (SQLite writes straight to the files, nothing held back). The save then goes on; a test
// puts the folder back as it was taken (putBack). Connections opened meanwhile are closed
// before it ends.
class PowerCut {
public:
    PowerCut(const QString& folder, std::function<bool(const DiskStep&)> cutBefore);
    ~PowerCut();
    PowerCut(const PowerCut&) = delete;
    PowerCut& operator=(const PowerCut&) = delete;

    // Every file of the folder with its bytes at the cut; empty while no step was picked.
    const QMap<QString, QByteArray>& left() const { return m_left; }

    // Called by the file layer before each step.
    void before(const DiskStep& step);

private:
    QString m_folder;
    std::function<bool(const DiskStep&)> m_cutBefore;
    QMap<QString, QByteArray> m_left;
};

// Puts the folder back to `bytes`, file for file: no other file is left in it.
void putBack(const QString& folder, const QMap<QString, QByteArray>& bytes);

} // namespace testkit
