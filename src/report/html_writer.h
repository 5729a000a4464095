#pragma once

#include <QString>

namespace report {

struct RenderedReport;

// The report as HTML: the hospital's name and address, the title, then each section's table
// with its column headings. The printed pages are laid out by BandLayout in the same places.
QString toHtml(const RenderedReport& report);

} // namespace report
