/*
 * Finds the main window's report range by scanning the top-level widgets for the first one that
 * implements ReportDates.
 */
#include "app/report_dates.h"

#include <QApplication>
#include <QWidget>

namespace app {

ReportDates* mainWindowReportDates() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dates = dynamic_cast<ReportDates*>(top))
            return dates;
    return nullptr;
}

} // namespace app
