/*
 * Brings up the demo session with the program's components running for window tests. SetUp points
 * code search at the logged-in user's connection, sends reports to a temporary folder and seeds a
 * login row. TearDown resets the report settings and program globals so the next test starts
 * clean.
 */
#include "maintenance_fixture.h"
#include "checkout_paths.h"

#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "components/code_search.h"
#include "db/connection.h"
#include "report/report_service.h"

void DemoAccountsTest::SetUp() {
    ASSERT_NO_FATAL_FAILURE(DemoSessionTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(startComponents());
    app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
    app::gCodeSearch->setConnection(app::gCurrentUser->SQLConnection());
    app::gReportPath = reportFolder.path();
    app::configureReportService();
    report::service().settings().shippedFolder = testkit::reportsDir();
    // Sequence 99 matches gLogSequence, so any remarks the windows append to the current login
    // land on this row, where tests read them back.
    db.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, "
               "Remarks) VALUES (99, '1001', '2026-12-12 08:00:00', '')");
    app::gLogSequence = 99;
}

void DemoAccountsTest::TearDown() {
    report::service().settings() = {};
    app::gReportPath.clear();
    DemoSessionTest::TearDown();
    app::gClientCode.clear();
}

QString DemoAccountsTest::scalar(const QString& sql) {
    return db.scalar(sql).toString();
}
