/*
 * Runs the program's start-up under an error guard. Main wraps startUp so that an exception is
 * shown under the application title and yields no window. startUp creates the components, logs the
 * user in through the current-user dialog, then configures the shared connection. It reads the
 * settings before the searches, report folder, report service and session log use them. The
 * feature switches are loaded last, just before the main window is created.
 */
#include "app/startup.h"

#include "app/application_title.h"
#include "app/feature_switches.h"
#include "app/frmMain.h"
#include "app/hospital_settings.h"
#include "app/printer_setting.h"
#include "app/program_state.h"
#include "app/report_folder.h"
#include "app/report_service_setup.h"
#include "app/session_log.h"
#include "app/window_place.h"
#include "components/billing.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "components/medicare.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "ui/error_boundary.h"

#include <QCoreApplication>

namespace app {

namespace {

std::unique_ptr<QWidget> startUp(const components::Connector& connect) {
    // Taken before the login dialog, so the log row gets the time the login began rather than when
    // start-up finished.
    const QDateTime loginTime = QDateTime::currentDateTime();

    gCurrentUser = std::make_unique<components::clsCurrentUser>(connect);
    gCodeSearch = std::make_unique<components::clsCodeSearch>();
    gPatientSearch = std::make_unique<components::clsPatientSearch>();
    gBilling = std::make_unique<components::clsBilling>();
    gMedicare = std::make_unique<components::clsMedicare>();
    gMedType = std::make_unique<components::MedType>();
    gDoctor = std::make_unique<components::Doctor>();

    gCurrentUser->setPasswordDeptCode(QStringLiteral("2"));
    gCurrentUser->ShowMain();
    gClearanceOverride = 0;
    if (!gCurrentUser->Connected())
        return nullptr;

    gEmployeeCode = gCurrentUser->employeecode();
    // Lets the login dialog disappear before the slower steps.
    QCoreApplication::processEvents();

    db::Connection& c = gCurrentUser->SQLConnection();
    // Gives every statement of the session two minutes per command.
    c.setCommandTimeout(120);
    c.setDefaultDatabase(QStringLiteral("BILLING"));
    gPrinterName = readPrinterName();
    // The server name returned here goes to both the code search and the patient search below.
    const QString mtsServerName = loadHospitalSettings(c);

    // The components share the session's connection rather than opening their own; a login
    // from the stand-by lock goes on on it.
    gCodeSearch->setMTS_Server(mtsServerName);
    gBilling->InitConnection(c);
    gMedicare->InitConnection(c);
    gMedType->InitConnection(c);
    gDoctor->InitConnection(c);
    gCodeSearch->setSearchMode(true);
    gCodeSearch->Initialize_Classes();
    gCodeSearch->setConnection(c);
    gCodeSearch->setCompanyName(gCompany);
    if (!gPatientSearch->InitConnection(c, mtsServerName))
        return nullptr;
    // Taken only after the patient search has started, since the admission belongs to it.
    gAdmission = &gPatientSearch->Admission();

    gReportPath = reportFolder(QCoreApplication::applicationDirPath(), gClientCode);
    configureReportService();
    gInPatientOpen = false;
    gOutPatientOpen = false;

    // Opened only once every component is ready, so a failure above leaves no open log row.
    gLogSequence = openSessionLog(c, gEmployeeCode, loginTime);
    addMissingSwitchColumns(c);
    loadFeatureSwitches(c);
    auto mainWindow = std::make_unique<frmMain>();
    showAtLastPlace(*mainWindow);
    return mainWindow;
}

} // namespace

std::unique_ptr<QWidget> Main(const components::Connector& connect) {
    std::unique_ptr<QWidget> mainWindow;
    // mainWindow stays null when startUp returns early or throws.
    ui::guarded([&] { mainWindow = startUp(connect); }, applicationTitle());
    return mainWindow;
}

} // namespace app
