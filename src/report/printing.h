#pragma once

#include <QString>

class QPrinter;

namespace report {

struct RenderedReport;
struct ReportSettings;

// Writes the report as a PDF, whole or not at all; raises ReportError saying why when the file
// cannot be written.
void writePdf(const RenderedReport& report, const QString& path);

// Prints the report on `printer`; raises ReportError naming `printerName` when the printer
// cannot be opened, refuses a page or does not take the job.
void printOn(const RenderedReport& report, QPrinter& printer, const QString& printerName);

// Prints the report without any dialog on the workstation's chosen printer, else on the
// system's default one. With no printer at all it writes a PDF into the documents folder and
// tells the clerk where, so no printout is lost silently; a printer that fails says so.
void printReport(const RenderedReport& report, const ReportSettings& settings);

// The printer chosen in Page Setup for this run, used where the workstation's printer name
// names no installed printer (before the system's default); "" forgets it.
void setFallbackPrinter(const QString& name);

} // namespace report
