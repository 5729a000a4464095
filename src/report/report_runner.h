#pragma once

#include "report/rendered_report.h"

namespace db {
class Connection;
}

namespace report {

class Report;

// Reads the rows of the report and of each subreport on the connection, and lays them out in
// lines: group headings, data rows, group and report totals, every value formatted.
RenderedReport runReport(const Report& report, db::Connection& connection);

} // namespace report
