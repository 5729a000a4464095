#pragma once

#include "report/report_settings.h"

#include <QDateTime>
#include <QVariantList>
#include <memory>

namespace db {
class Connection;
}

namespace report {

class Report;

// The four operations through which every printed output goes: open a template with ordered
// parameter values, fill its named subreports, show or print it, export it. At most one
// report is being prepared at a time (the open report); a viewer takes the report it shows, so
// opening the next one never blanks a viewer that is still on screen.
class ReportService {
public:
    ReportService();
    ~ReportService();
    ReportService(const ReportService&) = delete;
    ReportService& operator=(const ReportService&) = delete;

    ReportSettings& settings() { return m_settings; }

    // Releases the open report and opens the template as the new one, with the hospital's
    // name and address and the values by position. The template is looked for by its file
    // name in the folder `reportFile` names, the report folder, then the shipped folder. Raises
    // ReportError for a missing template or a value of the wrong type. `withAddress` false
    // leaves the address out (the name stays).
    void LoadReport(const QString& reportFile, const QVariantList& params, bool withAddress = true);
    // Fills the named subreport of the open report; raises for an unknown name.
    void LoadSubreport(const QString& subreportName, const QVariantList& params);
    // Prints the open report at once (no dialog, no viewer), or shows it in a new modal viewer
    // (returns when it is closed) or a new modeless one (returns at once). The open report is
    // released in every case.
    void ShowReport(bool showGroupTree, const QString& caption, bool directPrint, bool modal);
    // Asks, and on Yes writes the open report as a spreadsheet in the documents folder and
    // says where. The report stays open for ShowReport.
    void ExportReport(const QString& reportFile);

    // The open report; nullptr between reports.
    Report* current() const { return m_current.get(); }

    // The file ExportReport proposes for a report at that time.
    static QString exportPath(const QString& folder, const QString& reportFile,
                              const QDateTime& at);

private:
    Report& open() const;
    db::Connection& connection() const;

    ReportSettings m_settings;
    std::unique_ptr<Report> m_current;
};

// The program's one report service; start-up configures its settings.
ReportService& service();

} // namespace report
