#pragma once

#include "report/rendered_report.h"

#include <QStringList>

namespace testkit {

// The data lines of a rendered section, each as "first cell: " and its other non-empty cells.
QStringList itemLines(const report::Section& section);

} // namespace testkit
