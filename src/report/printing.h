#pragma once

#include <QString>

namespace report {

struct RenderedReport;
struct ReportSettings;

// Writes the report as a PDF; raises ReportError when the file cannot be written.
void writePdf(const RenderedReport& report, const QString& path);

// Prints the report without any dialog on the workstation's chosen printer, else on the
// system's default one. With no printer at all it writes a PDF into the documents folder and
// tells the clerk where, so no printout is lost silently.
void printReport(const RenderedReport& report, const ReportSettings& settings);

} // namespace report
