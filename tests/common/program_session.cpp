#include "program_session.h"

#include "app/program_state.h"
#include "builders.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "components/patient_search.h"

namespace testkit {

void ProgramSessionTest::SetUp() {
    addUser(db, {});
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
    db.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, "
               "Remarks) VALUES (1, '1001', '2026-12-01 08:00:00', 'LogIn (BILLING):')");
}

void ProgramSessionTest::TearDown() {
    app::releaseComponents();
    app::gClientCode.clear();
    app::gActivatePHICCommunication = 0;
    app::gInPatientOpen = false;
}

QString ProgramSessionTest::sessionRemarks() {
    return db.scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE LogSequence = 1")
        .toString();
}

} // namespace testkit
