/*
 * Drives the report workflow for the program's one ReportService. LoadReport finds and reads the
 * template and creates the open Report, and LoadSubreport fills its subreports. ShowReport renders
 * it and hands the shared result to the printer or a viewer, and ExportReport writes it as a
 * spreadsheet. open() and connection() raise ReportError when no report is open or no session
 * connection is set.
 */
#include "report/report_service.h"

#include "report/frmReportViewer.h"
#include "report/frmReportViewervbModal.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report/spreadsheet_writer.h"
#include "report/template_files.h"
#include "ui/prompts.h"

#include <QDir>

namespace report {

ReportService::ReportService() = default;
ReportService::~ReportService() = default;

void ReportService::LoadReport(const QString& reportFile, const QVariantList& params,
                               bool withAddress) {
    // The previous report is released before the new template is searched for, so a load that
    // raises leaves no report open.
    m_current.reset();
    const QString path =
        findTemplate(reportFile, {m_settings.reportFolder, m_settings.shippedFolder});
    auto report = std::make_unique<Report>(readTemplate(path), m_settings.company,
                                           withAddress ? m_settings.companyAddress : QString());
    report->setParameters(params);
    m_current = std::move(report);
}

void ReportService::LoadSubreport(const QString& subreportName, const QVariantList& params) {
    open().setSubreportParameters(subreportName, params);
}

void ReportService::ShowReport(bool showGroupTree, const QString& caption, bool directPrint,
                               bool modal) {
    // The rendering is taken before the report is released, and the viewer holds the shared
    // result. If reading the rows raises, the report stays open.
    const auto rendered = open().rendered(connection());
    m_current.reset();
    if (directPrint) {
        printReport(*rendered, m_settings);
    } else if (modal) {
        frmReportViewervbModal viewer(rendered, m_settings);
        viewer.setShowGroupTree(showGroupTree);
        viewer.setWindowTitle(caption);
        viewer.setDirectPrint(false);
        // Returns only when the modal viewer is closed; the viewer is a local that ends with this
        // call.
        ui::showModal(viewer);
    } else {
        auto* viewer = new frmReportViewer(rendered, m_settings);
        viewer->setShowGroupTree(showGroupTree);
        viewer->setWindowTitle(caption);
        viewer->setDirectPrint(false);
        viewer->show();
    }
}

void ReportService::ExportReport(const QString& reportFile) {
    // open() runs before the question, so with no report open the clerk is not asked.
    Report& report = open();
    if (ui::ask(QStringLiteral("Export Report to Disk"),
                QStringLiteral("Do you wish to export the report?")) != ui::Answer::Yes)
        return;
    const QString path =
        exportPath(documentsFolder(m_settings), reportFile, QDateTime::currentDateTime());
    // This uses the same cached rendering a later ShowReport will use.
    writeSpreadsheet(*report.rendered(connection()), path);
    ui::message(QStringLiteral("Information"),
                QStringLiteral("Report was successfully exported to ") +
                    QDir::toNativeSeparators(path),
                ui::Icon::Information);
}

QString ReportService::exportPath(const QString& folder, const QString& reportFile,
                                  const QDateTime& at) {
    return QDir(folder).filePath(
        stampedFileName(templateBaseName(reportFile), at, QStringLiteral("xlsx")));
}

Report& ReportService::open() const {
    if (!m_current)
        throw ReportError(QStringLiteral("No report is open."));
    return *m_current;
}

db::Connection& ReportService::connection() const {
    if (!m_settings.connection)
        throw ReportError(QStringLiteral("Reports cannot be read before the session is open."));
    return *m_settings.connection;
}

ReportService& service() {
    // A function-local static, created on first use and shared by every caller.
    static ReportService instance;
    return instance;
}

} // namespace report
