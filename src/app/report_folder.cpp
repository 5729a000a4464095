/*
 * Builds the client's report template folder beneath the program folder, e.g. "C:/App" and "X1"
 * give "C:/App/REPORTS_X1".
 */
#include "app/report_folder.h"

#include <QDir>

namespace app {

QString reportFolder(const QString& programFolder, const QString& clientCode) {
    return QDir(programFolder).filePath(QStringLiteral("REPORTS_") + clientCode);
}

} // namespace app
