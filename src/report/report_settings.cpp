/*
 * Works out the folder for exports and printer-less printouts, and builds file names stamped with
 * the time of writing.
 */
#include "report/report_settings.h"

#include "base/dates.h"

#include <QDir>
#include <QStandardPaths>

namespace report {

// The settings' folder comes first, then the platform's documents location, then "Documents" under
// the home folder. The chosen folder is created if missing.
QString documentsFolder(const ReportSettings& settings) {
    QString folder = settings.documentsFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::home().filePath(QStringLiteral("Documents"));
    QDir().mkpath(folder);
    return folder;
}

QString stampedFileName(const QString& baseName, const QDateTime& at, const QString& suffix) {
    // The result is the base name, the time as dot-separated fields, and the suffix:
    // "Name.<stamp>.xlsx".
    return baseName + u'.' + base::formatDateTime(at, QStringLiteral("yyyy.MM.dd.hh.mm.ss")) +
           u'.' + suffix;
}

} // namespace report
