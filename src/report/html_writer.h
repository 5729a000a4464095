#pragma once

#include <QString>

namespace report {

struct RenderedReport;

// The report as HTML for a QTextDocument: the hospital's name and address, the title, then
// each section's table with its column headings repeated on every page.
QString toHtml(const RenderedReport& report);

} // namespace report
