/*
 * Locates report template files from report paths written with either kind of slash.
 * templateFileName and templateBaseName cut the name out of such a path. findTemplate searches the
 * path's own folder and then the given folders for that name, regardless of case.
 * shippedReportFolder looks for the program's bundled reports folder in a fixed order of places.
 */
#include "report/template_files.h"

#include "report/report_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace report {

namespace {

qsizetype lastSlash(const QString& reportFile) {
    // Either separator counts, so Windows-style and POSIX paths split alike; the result is -1 when
    // neither appears.
    return std::max(reportFile.lastIndexOf(u'/'), reportFile.lastIndexOf(u'\\'));
}

} // namespace

QString templateFileName(const QString& reportFile) {
    // With no slash, lastSlash gives -1 and the whole string is kept; surrounding spaces are
    // trimmed, so "C:\X\Name.rpt " gives "Name.rpt".
    return reportFile.mid(lastSlash(reportFile) + 1).trimmed();
}

QString templateBaseName(const QString& reportFile) {
    const QString name = templateFileName(reportFile);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension is cut, so "a.b.rpt" gives "a.b".
    return dot < 0 ? name : name.left(dot);
}

QString findTemplate(const QString& reportFile, const QStringList& folders) {
    const QString name = templateFileName(reportFile);
    QStringList candidates = folders;
    // A slash at position 0, as in "\Name.RPT", names no folder, so only `folders` are searched.
    if (lastSlash(reportFile) > 0)
        candidates.prepend(QString(reportFile.left(lastSlash(reportFile))).replace(u'\\', u'/'));
    QStringList searched;
    for (const QString& folder : candidates) {
        // Empty and repeated folders are skipped, and only the folders actually tried appear in
        // the error.
        if (folder.isEmpty() || searched.contains(folder))
            continue;
        searched << folder;
        const QDir dir(folder);
        // The folder is listed so that names compare without case even on case-sensitive file
        // systems; the first folder with a match wins.
        for (const QString& entry : dir.entryList(QDir::Files))
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
    }
    throw ReportError(QStringLiteral("The report template \"%1\" was not found (looked in %2).")
                          .arg(name, searched.join(QStringLiteral(", "))));
}

QString shippedReportFolder(const QString& programFolder) {
    const QString reports = QStringLiteral("reports");
    const QString installed = QStringLiteral("velmar-billing/reports");
    const QDir program(programFolder);
    // Tried in order: a reports folder beside the program, then share under an install prefix,
    // then up to four parent folders, then the system data folders.
    if (QFileInfo(program.filePath(reports)).isDir())
        return QDir::cleanPath(program.filePath(reports));
    // <prefix>/bin/velmar-billing beside <prefix>/share/velmar-billing/reports
    const QString underPrefix = program.filePath(QStringLiteral("../share/") + installed);
    if (QFileInfo(underPrefix).isDir())
        return QDir::cleanPath(underPrefix);
    QDir dir = program;
    // cdUp fails at the root, which ends the loop early.
    for (int up = 0; up < 4 && dir.cdUp(); ++up) {
        if (QFileInfo(dir.filePath(reports)).isDir())
            return QDir::cleanPath(dir.filePath(reports));
    }
    // Returns an empty string when no data folder has it.
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, installed,
                                  QStandardPaths::LocateDirectory);
}

QString shippedReportFolder() {
    return shippedReportFolder(QCoreApplication::applicationDirPath());
}

} // namespace report
