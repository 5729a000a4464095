/*
 * Test fixture setup: logs in, starts the components and seeds the login row that sessionRemarks
 * reads. Teardown clears the program globals that the tests change.
 */
#include "program_session.h"

#include "app/program_state.h"

namespace testkit {

void ProgramSessionTest::SetUp() {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(startComponents());
    // The row is given LogSequence 1, and gLogSequence is set to the same value, so the global
    // points at the row that sessionRemarks reads.
    db.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, "
               "Remarks) VALUES (1, '1001', '2026-12-01 08:00:00', 'LogIn (BILLING):')");
    app::gLogSequence = 1;
}

void ProgramSessionTest::TearDown() {
    SessionTest::TearDown();
    app::gClientCode.clear();
    app::gActivatePHICCommunication = 0;
    app::gInPatientOpen = false;
}

QString ProgramSessionTest::sessionRemarks() {
    return db.scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE LogSequence = 1")
        .toString();
}

} // namespace testkit
