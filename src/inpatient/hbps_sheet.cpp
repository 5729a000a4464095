/*
 * Loads the admission's HBPS communication template, runs the caller's marks in one transaction on
 * the session connection, and only after the commit shows the report in the viewer.
 */
#include "inpatient/hbps_sheet.h"

#include "app/program_state.h"
#include "app/session.h"
#include "db/connection.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"

namespace inpatient {

void printHBPSSheet(const QString& admissionNumber, const QString& caption,
                    const std::function<void(db::Connection&)>& marks) {
    {
        const ui::BusyCursor busy;
        // The sheet is marked printed only once its template opened.
        report::service().LoadReport(app::gReportPath + QStringLiteral("\\HBPSCommunication.rpt"),
                                     {admissionNumber, app::gCompanyAddress});
        db::Connection& c = app::session();
        auto tx = c.transaction();
        marks(c);
        tx.commit();
    }
    // The busy cursor's scope ends before this line, so the viewer opens with the normal cursor.
    report::service().ShowReport(false, caption, false, true);
}

} // namespace inpatient
