#include "report/whole_file.h"

#include "report/report_error.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

namespace report {

namespace {

bool isOneOf(const QString& systemText, std::initializer_list<int> errors) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](int error) { return systemText == qt_error_string(error); });
}

QString notWritten(const QString& path, const QString& systemText) {
    const QString file = QDir::toNativeSeparators(path);
    const QString why = whyNotWritten(systemText);
    if (why == systemText)
        return QStringLiteral("The report was not saved to %1 (%2). Try again; should it fail "
                              "again, ask the system administrator.")
            .arg(file, systemText);
    if (isOneOf(systemText, {ENOSPC, EDQUOT}))
        return QStringLiteral("The report was not saved to %1: %2. Free space on that disk, or "
                              "ask the system administrator to, then try again.")
            .arg(file, why);
    return QStringLiteral("The report was not saved to %1: %2. Choose another folder, or ask "
                          "the system administrator to give the program's users write access "
                          "to it, then try again.")
        .arg(file, why);
}

} // namespace

QString whyNotWritten(const QString& systemText) {
    if (isOneOf(systemText, {ENOSPC, EDQUOT}))
        return QStringLiteral("the disk is full");
    if (isOneOf(systemText, {EACCES, EPERM, EROFS, ENOENT, ENOTDIR, EISDIR}))
        return QStringLiteral("the folder cannot be written");
    return systemText;
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    // The bytes go to a file of their own beside `path`, which takes its name only once all of
    // them are on the disk.
    QSaveFile file(path);
    // Unbuffered: a write the disk refuses is refused here, not in a flush whose failure the
    // commit would not see.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ReportError(notWritten(path, file.errorString()));
    // A disk that fills takes part of a write without a word: only the next part is refused,
    // saying why.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 taken = file.write(bytes.constData() + written, bytes.size() - written);
        if (taken <= 0)
            throw ReportError(notWritten(path, file.errorString()));
        written += taken;
    }
    if (!file.commit())
        throw ReportError(notWritten(path, file.errorString()));
}

} // namespace report
