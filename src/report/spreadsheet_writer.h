#pragma once

#include <QString>

namespace report {

struct RenderedReport;

// Writes the report as an .xlsx workbook: one sheet per section, the column headings in the
// first row, then its lines in order (group headings, data rows, group and grand totals),
// numbers as numeric cells. Raises ReportError when the
// file cannot be written.
void writeSpreadsheet(const RenderedReport& report, const QString& path);

// The file a spreadsheet export writes for the name the clerk chose: the workbook format is
// .xlsx, so "Name.xls" and "Name" both become "Name.xlsx".
QString spreadsheetPath(const QString& chosen);

} // namespace report
