/*
 * Tests app::Main, which shows the login, opens a connection through the factory it is given,
 * reads hospital settings into app globals, opens a session log row and returns the main window.
 * It returns null when the login is cancelled or any of these steps fails. The Startup fixture
 * adds the test user and one Patient_Data hospital-info row. start() counts each call to the
 * factory, which shows whether any connection was attempted. The tests check the globals, the
 * prompts the scripted responder saw, and the rows in tbBilling_UserLogin.
 */
#include "app/feature_switches.h"
#include "app/session_log.h"
#include "app/startup.h"
#include "components/code_search.h"
#include "components/patient_search.h"
#include "db/server_address.h"
#include "login.h"
#include "server/server.h"
#include "server_relay.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

namespace {

class Startup : public SessionTest {
protected:
    // The row's values come back in the checks: Company becomes gCompany, ClientName KWJ becomes
    // gClientCode and the REPORTS_KWJ report path, MTSServerName feeds the code search, and
    // isHMOTabular 1 sets gHMOTabular. One test blanks ReportViewerSize.
    Startup() {
        testkit::addUser(db);
        db.execute("INSERT INTO Patient_Data..tbHospitalInfo (Company, Address1, MTSServerName, "
                   "ClientName, ReportViewerSize, isHMOTabular) VALUES "
                   "('ST. LUKE CLINIC', '1 Main St', 'MTS1', 'KWJ', '75', 1)");
    }

    std::unique_ptr<QWidget> start() {
        // Counting calls lets the cancel test prove that no connection was opened at all.
        return app::Main([this] {
            ++connections;
            return folder.openAnother();
        });
    }

    // Counts every row in the table, open or closed, so any log row written by a failed start
    // would show up.
    int openLogRows() {
        return db.scalar("SELECT COUNT(*) FROM Billing..tbBilling_UserLogin").toInt();
    }

    int connections = 0;
    ui::ScriptedResponder responder;
};

TEST_F(Startup, ALoginReadsTheSettingsOpensTheSessionLogAndShowsTheMainWindow) {
    // An existing row with sequence 41 makes the new session take 42. The check below expects that
    // value both in the row and in gLogSequence.
    db.execute(
        "INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID) VALUES (41, 'X')");
    testkit::answerLogin(responder, "1001", "billing");
    const auto window = start();

    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(responder.texts().size() == 1); // the login, no message
    EXPECT_EQ(app::gEmployeeCode, "1001");
    EXPECT_EQ(app::gCompany, "ST. LUKE CLINIC");
    EXPECT_EQ(app::gClientCode, "KWJ");
    EXPECT_TRUE(app::gHMOTabular);
    EXPECT_TRUE(app::gReportPath.endsWith("/REPORTS_KWJ"));
    EXPECT_FALSE(app::gServerDate.isEmpty());
    // Besides the settings, the session connection must get a 120-second command timeout and
    // BILLING as its default database.
    EXPECT_EQ(app::gCurrentUser->SQLConnection().commandTimeout(), 120);
    EXPECT_EQ(app::gCurrentUser->SQLConnection().defaultDatabase(), "BILLING");
    EXPECT_EQ(app::gCodeSearch->MTS_Server(), "MTS1");
    EXPECT_EQ(app::gCodeSearch->CompanyName(), "ST. LUKE CLINIC");
    EXPECT_TRUE(app::gCodeSearch->SearchMode());
    EXPECT_EQ(app::gAdmission, &app::gPatientSearch->Admission());
    EXPECT_EQ(app::gActivatePartitionV2, 0);

    const db::Recordset row = db.query("SELECT * FROM Billing..tbBilling_UserLogin "
                                       "WHERE EmployeeID = '1001'");
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.integer("LogSequence"), 42);
    EXPECT_EQ(app::gLogSequence, 42);
    EXPECT_EQ(row.text("Remarks"), "LogIn (BILLING):");
    EXPECT_TRUE(row.isNull("LogOutDate"));
    EXPECT_FALSE(row.isNull("LoginDate"));
    // The settings come from Patient_Data, but the feature switches live in Billing's
    // tbHospitalInfo. After a start, each switch column must exist there.
    for (const QString& column : app::featureSwitchColumns())
        EXPECT_TRUE(db.columnExists("Billing", "tbHospitalInfo", column)) << column.toStdString();
}

TEST_F(Startup, CancellingTheLoginEndsWithoutTouchingTheDatabase) {
    // With no login scripted, the dialog is cancelled. Main returns null before the factory is
    // called, shows no message and writes no log row.
    EXPECT_EQ(start(), nullptr); // the unscripted login dialog is cancelled
    EXPECT_EQ(connections, 0);
    EXPECT_EQ(responder.prompts().size(), 1); // only the dialog, no message
    EXPECT_EQ(app::gClearanceOverride, 0);
    EXPECT_EQ(openLogRows(), 0);
}

TEST_F(Startup, ANullInAColumnStartUpNeedsEndsItWithAMessageAndNoWindow) {
    // A NULL in ReportViewerSize ends start-up with a second prompt that names the column. The log
    // row count stays 0, so the session log is opened only after the settings have been read.
    db.execute("UPDATE Patient_Data..tbHospitalInfo SET ReportViewerSize = NULL");
    testkit::answerLogin(responder, "1001", "billing");
    EXPECT_EQ(start(), nullptr);
    ASSERT_EQ(responder.prompts().size(), 2);
    EXPECT_TRUE(responder.prompts()[1].text.contains("ReportViewerSize"));
    EXPECT_EQ(openLogRows(), 0);
}

TEST_F(Startup, ASwitchThatIsNotAWholeNumberEndsStartUpWithAMessage) {
    // The switch columns are added first so the insert can name ActivatePartitionV2. The value 'x'
    // is not a whole number and must stop start-up with a message naming the column.
    app::addMissingSwitchColumns(db);
    db.execute("INSERT INTO Billing..tbHospitalInfo (ActivatePartitionV2) VALUES ('x')");
    testkit::answerLogin(responder, "1001", "billing");
    EXPECT_EQ(start(), nullptr);
    ASSERT_EQ(responder.prompts().size(), 2);
    EXPECT_TRUE(responder.prompts()[1].text.contains("ActivatePartitionV2"));
}

TEST_F(Startup, APatientSearchThatRefusesEndsStartUpQuietly) {
    testkit::answerLogin(responder, "1001", "billing");
    // Dropping tbOutPatient leaves the patient search unable to serve. The start must then fail
    // with the login as the only prompt and no log row.
    const auto window = app::Main([this] {
        // A patient database the patient search cannot serve.
        auto connection = folder.openAnother();
        connection->execute("DROP TABLE Patient_Data..tbOutPatient");
        return connection;
    });
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(openLogRows(), 0);
}

TEST_F(Startup, ASecondStartAddsNoColumnAndOpensANewLogRow) {
    testkit::answerLogin(responder, "1001", "billing");
    ASSERT_NE(start(), nullptr);
    const QStringList columns = db.columns("Billing", "tbHospitalInfo");
    // Components are released between the two starts. Comparing the column lists shows that the
    // second start adds no switch column, while each start opens a log row of its own.
    app::releaseComponents();
    testkit::answerLogin(responder, "1001", "billing");
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(db.columns("Billing", "tbHospitalInfo"), columns);
    EXPECT_EQ(openLogRows(), 2);
}

// A server that takes the connection and never answers it (hung, or behind a silent middlebox)
// is told as not answering: the address and the password are not what is wrong.
TEST_F(Startup, AServerThatDoesNotAnswerTheLoginsConnectionIsToldSo) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    // The relay holds new connections, so the server accepts the login's connection but never
    // answers. The 2 given to addressThrough matches the 2 seconds the message must report.
    testkit::ServerRelay relay(testkit::serverSocket(db));
    relay.holdNewConnections(true);
    const QString address = testkit::addressThrough(relay, folder.path(), 2);
    testkit::answerLogin(responder, "1001", "billing");
    // The expected text shows the address as db::ServerAddress parses it, not the raw string, and
    // no log row is written.
    EXPECT_EQ(app::Main([address] { return server::open(address); }), nullptr);
    ASSERT_EQ(responder.texts().size(), 2) << responder.texts().join('\n').toStdString();
    EXPECT_EQ(responder.texts()[1],
              QStringLiteral("The database server %1 did not answer for 2 seconds. Try again in a "
                             "moment; should it keep not answering, ask the system administrator.")
                  .arg(db::ServerAddress::parse(address).shown()));
    EXPECT_EQ(openLogRows(), 0);
}

} // namespace
