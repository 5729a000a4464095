/*
 * Copies start-up's values into the report service's shared settings: the session's connection,
 * the folders, the header text, the zoom and the printer. It must run after these globals are
 * read, since later changes to them are not seen.
 */
#include "app/report_service_setup.h"

#include "app/program_state.h"
#include "app/session.h"
#include "report/report_service.h"
#include "report/template_files.h"

namespace app {

void configureReportService() {
    report::ReportSettings& settings = report::service().settings();
    settings.connection = &session();
    settings.reportFolder = gReportPath;
    settings.shippedFolder = report::shippedReportFolder();
    settings.company = gCompany;
    settings.companyAddress = gCompanyAddress;
    settings.viewerZoom = gReportViewerSize;
    settings.printerName = gPrinterName;
}

} // namespace app
