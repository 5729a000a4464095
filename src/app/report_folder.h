#pragma once

#include <QString>

namespace app {

// The folder of the hospital's report templates: "REPORTS_" and the client code, in the
// program's folder.
QString reportFolder(const QString& programFolder, const QString& clientCode);

} // namespace app
