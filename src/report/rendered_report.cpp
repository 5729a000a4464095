/*
 * Counts a section's data rows, ignoring headings and totals, and builds the anchor string the
 * viewer uses to reach a group heading; anchor(1, 14) gives "group-1-14".
 */
#include "report/rendered_report.h"

namespace report {

int Section::dataRowCount() const {
    return int(std::count_if(lines.begin(), lines.end(),
                             [](const Line& l) { return l.kind == LineKind::Data; }));
}

QString RenderedReport::anchor(int section, int line) {
    return QStringLiteral("group-%1-%2").arg(section).arg(line);
}

} // namespace report
