#pragma once

namespace app {

// Hands the report service what start-up read for it: the report folder gReportPath, the
// hospital's name and address for report headers (gCompany, gCompanyAddress) and the
// viewer's zoom (gReportViewerSize).
void configureReportService();

} // namespace app
