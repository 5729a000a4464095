/*
 * Prints one certificate. certificateReport picks the report file, parameters and any subreport
 * for the kind, and the report service loads them under a busy cursor. The viewer is shown only
 * after that cursor's scope has ended.
 */
#include "notices/certificate_printing.h"

#include "app/program_state.h"
#include "notices/certificate_rules.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"

namespace notices {

void printCertificate(int kind, const QString& number) {
    const CertificateReport chosen = certificateReport(kind, number, app::gAdministrator);
    {
        const ui::BusyCursor busy;
        report::service().LoadReport(app::gReportPath + QStringLiteral("\\") + chosen.file,
                                     chosen.parameters);
        if (!chosen.subreport.isEmpty())
            report::service().LoadSubreport(chosen.subreport, chosen.subreportParameters);
    }
    report::service().ShowReport(false, chosen.caption, false, true);
}

} // namespace notices
