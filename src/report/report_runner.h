#pragma once

#include "report/rendered_report.h"
#include "report/report_template.h"

namespace db {
class Connection;
}

namespace report {

class Report;

// Reads the rows of the report and of each subreport on the connection, and lays them out in
// lines: group headings, data rows, group and report totals, every value formatted.
RenderedReport runReport(const Report& report, db::Connection& connection);

// The statement a part's rows are read with: its SQL, each number parameter's placeholder cast
// where it stands, since the server reads a bound value as untyped text and cannot add two of
// them ('1' + '2').
QString dataSql(const ReportPart& part);

} // namespace report
