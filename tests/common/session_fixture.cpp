#include "session_fixture.h"

#include "components/billing.h"
#include "components/patient_search.h"
#include "server/demo/demo_data.h"

void SessionTest::startComponents() {
    db::Connection& session = app::gCurrentUser->SQLConnection();
    app::gPatientSearch = std::make_unique<components::clsPatientSearch>();
    ASSERT_TRUE(app::gPatientSearch->InitConnection(session, QString()));
    app::gAdmission = &app::gPatientSearch->Admission();
    app::gBilling = std::make_unique<components::clsBilling>();
    app::gBilling->InitConnection(session);
}

void DemoSessionTest::SetUp() {
    server::demo::fillDemoData(db);
    logInAs(QStringLiteral("1001"), QStringLiteral("billing"));
}
