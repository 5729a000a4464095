#include "maintenance_fixture.h"

#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "components/billing.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "report/report_service.h"
#include "server/demo/demo_data.h"

void DemoAccountsTest::SetUp() {
    server::demo::fillDemoData(db);
    app::gCurrentUser =
        std::make_unique<components::clsCurrentUser>([this] { return folder.openAnother(); });
    ASSERT_TRUE(app::gCurrentUser->LogIn(QStringLiteral("1001"), QStringLiteral("billing")));
    app::gEmployeeCode = QStringLiteral("1001");
    db::Connection& session = app::gCurrentUser->SQLConnection();
    app::gPatientSearch = std::make_unique<components::clsPatientSearch>();
    ASSERT_TRUE(app::gPatientSearch->InitConnection(session, QString()));
    app::gAdmission = &app::gPatientSearch->Admission();
    app::gBilling = std::make_unique<components::clsBilling>();
    app::gBilling->InitConnection(session);
    app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
    app::gCodeSearch->setConnection(session);
    app::gReportPath = reportFolder.path();
    app::configureReportService();
    report::service().settings().shippedFolder = QStringLiteral(VELMAR_REPORTS_DIR);
    db.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, "
               "Remarks) VALUES (99, '1001', '2026-12-12 08:00:00', '')");
}

void DemoAccountsTest::TearDown() {
    report::service().settings() = {};
    app::gReportPath.clear();
    app::releaseComponents();
    app::gClientCode.clear();
}

QString DemoAccountsTest::scalar(const QString& sql) {
    return db.scalar(sql).toString();
}
