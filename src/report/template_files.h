#pragma once

#include <QString>
#include <QStringList>

namespace report {

// The file name of a report path as callers write it ("C:\X\Name.rpt", "\Name.RPT",
// "/x/Name.rpt"): the part after the last slash or backslash.
QString templateFileName(const QString& reportFile);
// The same without its extension ("Name").
QString templateBaseName(const QString& reportFile);

// The template's path: the first of the folder `reportFile` names and `folders` that holds a
// file of that name, compared without regard to case. Raises ReportError naming the file when
// none has it.
QString findTemplate(const QString& reportFile, const QStringList& folders);

// The shipped "reports" folder of the program in `programFolder`: beside it, where an install
// puts it (share/velmar-billing/reports under the prefix, or in the system's data folders), or
// in one of the folders above the program (a build tree); empty when there is none.
QString shippedReportFolder(const QString& programFolder);
// The same for the running program.
QString shippedReportFolder();

} // namespace report
