/*
 * Sets up sessions as start-up does: demo data filled, clerk 1001 logged in, then the patient
 * search and billing started on that user's session connection and the report service configured.
 * DemoSessionTest stops after the login and starts no components.
 */
#include "session_fixture.h"

#include "app/report_service_setup.h"
#include "components/billing.h"
#include "components/patient_search.h"

void SessionTest::startComponents() {
    db::Connection& session = app::gCurrentUser->SQLConnection();
    app::gPatientSearch = std::make_unique<components::clsPatientSearch>();
    ASSERT_TRUE(app::gPatientSearch->InitConnection(session, QString()));
    // The admission belongs to the patient search, so it can only be taken after the search was
    // made and connected.
    app::gAdmission = &app::gPatientSearch->Admission();
    app::gBilling = std::make_unique<components::clsBilling>();
    app::gBilling->InitConnection(session);
}

void SessionTest::startDemoSession(server::demo::DemoGeneration generation) {
    server::demo::fillDemoData(db, generation);
    ASSERT_NO_FATAL_FAILURE(logInAs(QStringLiteral("1001"), QStringLiteral("billing")));
    ASSERT_NO_FATAL_FAILURE(startComponents());
    app::configureReportService();
}

void DemoSessionTest::SetUp() {
    server::demo::fillDemoData(db);
    logInAs(QStringLiteral("1001"), QStringLiteral("billing"));
}
