#pragma once

#include <QString>

namespace report {

struct RenderedReport;

// The report as rich text (RTF): the header lines, then each section as a table.
QString toRichText(const RenderedReport& report);
// Writes toRichText to a file; raises ReportError when it cannot be written.
void writeRichText(const RenderedReport& report, const QString& path);

} // namespace report
