#include "app/report_service_setup.h"

namespace app {

void configureReportService() {
    // The report library is being built beside this one; it takes its settings here.
}

} // namespace app
