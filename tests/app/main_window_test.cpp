/*
 * Drives frmMain through a logged-in SessionTest. The tests cover its load settings, the
 * client-specific menus, the printer mark, rights-driven enabling, closing with its logout, the
 * background polls that show notice buttons, and how the window behaves when the database server
 * stops answering. MainWindow's SetUp registers FakePatientList and resets the client code, the
 * HMO tabular flag and the printer name, so each test opens a window from the same globals; open
 * builds a fresh window on each call. A ScriptedResponder records every box and prompt instead of
 * showing it, and tests count what the clerk would be told. Tests that need a real server skip
 * without one. Tests that replace a window factory or a menu command put the default back before
 * they end.
 */
#include "app/client_menus.h"
#include "app/frmMain.h"
#include "app/menu_command_registry.h"
#include "app/notice_pulse.h"
#include "app/patients.h"
#include "app/printer_setting.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "app/user_settings_controls.h"
#include "app/window_registry.h"
#include "components/current_user.h"
#include "db/server_address.h"
#include "db/statement_observer.h"
#include "event_loop_watch.h"
#include "fake_patient_list.h"
#include "server/server.h"
#include "server_away.h"
#include "server_relay.h"
#include "session_fixture.h"
#include "staging.h"
#include "stopped_session.h"
#include "ui/statement_wait.h"
#include "ui/clerk_actions.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <optional>

namespace {

class MainWindow : public SessionTest {
protected:
    void SetUp() override {
        FakePatientList::registerIt();
        logIn();
        app::gClientCode.clear();
        app::gHMOTabular = false;
        app::gPrinterName = "False";
    }
    // Each call builds a new window. The unique_ptr destroys it when the test ends.
    std::unique_ptr<app::frmMain> open() { return std::make_unique<app::frmMain>(); }
    void admit(const QString& idNum) {
        testkit::AdmissionSpec spec;
        spec.idNum = idNum;
        testkit::addAdmission(db, spec);
    }
    // Reads the entry's action, so a hidden entry is one whose action is set invisible.
    bool visible(const app::frmMain& w, const char* name) { return w.menu(name)->isVisible(); }
    // Logs the user in again on a session that reaches the server through `relay`.
    bool logInThrough(const testkit::ServerRelay& relay) {
        const QString address = testkit::addressThrough(relay, folder.path(), 2);
        // The new user object opens its connections through that address, so every later query of
        // the session passes through the relay.
        app::gCurrentUser = std::make_unique<components::clsCurrentUser>(
            [address] { return server::open(address); });
        return app::gCurrentUser->LogIn("1001", "billing");
    }

    ui::ScriptedResponder responder;
};

// Visible after load: Resident Fund and PCSO; QOR Part 2; Daily/Monthly Reports and Account
// Balance; Accounting Copy and Billed Patients; the two Cash entries and Dispensed; the notices
// list; the two Deposit entries and Batch SOA; Revenue Transactions; LOA.
struct ClientCase {
    const char* client;
    bool resident, qorPart2, dailyReports, accounting, cash, notices, deposit, revenue, loa;
};

// Combines the window fixture with a parameter, so each client case gets the same SetUp.
class ClientMenus : public MainWindow, public ::testing::WithParamInterface<ClientCase> {};

TEST_P(ClientMenus, ShowWhatTheClientUses) {
    const ClientCase& c = GetParam();
    // The client code is set before the window is built, because the menus are chosen while it
    // loads.
    app::gClientCode = c.client;
    const auto w = open();
    const auto all = [&](std::initializer_list<const char*> names, bool expected) {
        for (const char* name : names)
            EXPECT_EQ(visible(*w, name), expected) << name;
    };
    all({"mnuResident", "mnuPCSO"}, c.resident);
    all({"mnuQORPart2"}, c.qorPart2);
    all({"mnuDailyReports", "mnuMonthlyReportsIn", "mnuDailyReportsOut", "mnuMonthlyReportsOut",
         "mnuListOfAccountBalance"},
        c.dailyReports);
    all({"mnuAcct", "mnuBilledPatients"}, c.accounting);
    all({"mnuCash", "mnuCashDiscount", "mnuDispensed"}, c.cash);
    all({"mnuListNotice"}, c.notices);
    all({"mnuBillingDeposit_0", "mnuBillingDeposit_1", "mnuBatchSOA"}, c.deposit);
    all({"mnuInpatientDailyRoomCharges"}, c.revenue);
    all({"mnuLOA"}, c.loa);
    // These four entries stay hidden for every client case listed.
    all({"mnuComparativeReport", "mnuSummaryDiscount", "mnuRefundPatient", "mnuEditDiscountRates"},
        false);
    // The flag is set from the client code during load and must be true for that one code only.
    EXPECT_EQ(app::gIsClientKWJ, QLatin1String(c.client) == "KWJ");
}

INSTANTIATE_TEST_SUITE_P(
    Clients, ClientMenus,
    ::testing::Values(
        ClientCase{"KWJ", true, true, false, false, true, false, false, true, true},
        ClientCase{"ZELTA", true, false, false, false, false, false, false, true, true},
        ClientCase{"PRV", false, true, true, false, false, false, false, true, true},
        ClientCase{"TOXA", false, true, false, true, false, false, false, true, true},
        ClientCase{"QEN", false, true, false, false, true, true, false, true, true},
        ClientCase{"RAVO", false, true, false, false, false, false, true, true, true},
        ClientCase{"BELQUA", false, true, false, false, false, false, false, false, true},
        ClientCase{"", false, true, false, false, false, false, false, true, true}));

// The match is exact and case-sensitive. Another capitalization, another name and the "False"
// setting all fall to mnuOtherPrinter.
TEST(PrinterMark, OnlyTheExactNamesMarkTheirEntry) {
    EXPECT_EQ(app::printerMenuFor("hp LaserJet 1320"), "mnuhpLaserJet");
    EXPECT_EQ(app::printerMenuFor("Epson FX-2180"), "mnuEpsonFX2180");
    for (const char* other : {"OtherPrinter", "False", "HP LaserJet 1320"})
        EXPECT_EQ(app::printerMenuFor(other), "mnuOtherPrinter") << other;
}

TEST_F(MainWindow, LoadsCaptionPrinterMarkListAndTimers) {
    // The printer chosen before load checks its own entry and leaves the other-printer entry
    // unchecked.
    app::gPrinterName = "Epson FX-2180";
    const auto w = open();
    EXPECT_TRUE(w->windowTitle().startsWith("VELMAR BILLING v."));
    EXPECT_TRUE(w->menu("mnuEpsonFX2180")->isChecked());
    EXPECT_FALSE(w->menu("mnuOtherPrinter")->isChecked());
    EXPECT_EQ(w->menu("mnuStandBy")->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(w->menu("mnuDailyProratation")->text(), "Dailly Proration Report");
    EXPECT_EQ(w->menu("mnuDailyCensus")->text(), "Standand Format ");
    ASSERT_NE(app::lookUp(), nullptr);
    // The notice timer starts stopped, while Timer1 already polls every 60000 ms. No notice button
    // shows before a poll has answered.
    EXPECT_FALSE(w->tmrNotice->isActive());
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 60000);
    EXPECT_TRUE(w->cmdCommunication->isHidden());
    EXPECT_TRUE(!w->cmdNoticeVisible());
    // Without the HMO tabular setting, the toolbar has no ComputeHMO button at all.
    EXPECT_EQ(w->toolbarButton("ComputeHMO"), nullptr);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(MainWindow, TheHMOButtonComesWithTheTabularSetting) {
    app::gHMOTabular = true;
    const auto w = open();
    ASSERT_NE(w->toolbarButton("ComputeHMO"), nullptr);
    EXPECT_TRUE(w->toolbarButton("ComputeHMO")->isEnabled());
}

// A closing workspace calls FormActivate: it hands back only what the user's rights row grants.
TEST_F(MainWindow, FormActivateLeavesVerificationAndReportsAsTheRightsRowSays) {
    const auto w = open(); // the test user has no settings row: all disabled
    const auto enabled = [&w] {
        QList<bool> on;
        for (QAction* a : {w->mnuVerification(), w->toolbarButton("Verification"), w->mnuReports(),
                           w->toolbarButton("Reports")})
            on << a->isEnabled();
        return on;
    };
    w->FormActivate();
    EXPECT_EQ(enabled(), QList<bool>({false, false, false, false}));
    // FormType '2' with Verify 1 and Reports 0 enables both Verification entries and leaves both
    // Reports entries disabled. The row is read again at each FormActivate, so the insert takes
    // effect without reopening the window.
    db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, Verify, Reports) "
               "VALUES (?, '2', 1, 0)",
               {app::gCurrentUser->employeecode()});
    w->FormActivate();
    EXPECT_EQ(enabled(), QList<bool>({true, true, false, false}));
}

TEST_F(MainWindow, GetSelectedDataTakesTheSelectedRowOfAnEnabledList) {
    const auto w = open();
    // current is the list the window made at load. selected and enabled set what it reports.
    FakePatientList& list = FakePatientList::current();
    list.selected = app::SelectedPatient{"905", "H77"};
    app::gSelectedIDNum = "old";

    EXPECT_FALSE(w->GetSelectedData()); // disabled before any search
    // A refused read also clears both selected globals, so "old" does not survive.
    EXPECT_EQ(app::gSelectedIDNum, "");
    EXPECT_EQ(app::gSelectedHospNum, "");
    EXPECT_EQ(responder.texts(), QStringList{"Please select patient's record from the grid!\n"
                                             "Note: Be sure you have searched records"});

    // Once the list is enabled, its selected row fills both globals.
    list.enabled = true;
    EXPECT_TRUE(w->GetSelectedData());
    EXPECT_EQ(app::gSelectedIDNum, "905");
    EXPECT_EQ(app::gSelectedHospNum, "H77");
}

// Row 3 is the same user's session at another workstation, logged in later: it stays open.
TEST_F(MainWindow, ClosingSavesThePrinterWritesTheRemarkThenLogsOut) {
    db.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, Remarks) "
               "VALUES (1, '1001', 'LogIn (BILLING):'), (2, '1002', 'LogIn (BILLING):'), "
               "(3, '1001', 'LogIn (BILLING):')");
    // gLogSequence 1 ties this session to row 1, so rows 2 and 3 must stay as they are.
    app::gLogSequence = 1;
    app::gPrinterName = "hp LaserJet 1320";
    auto w = open();
    w->show();
    // The close saves the printer name, appends "Exit program;" to the session's login row and
    // sets its LogOutDate, all before returning true.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(app::readPrinterName(), "hp LaserJet 1320");
    const db::Recordset rows =
        db.query("SELECT * FROM Billing..tbBilling_UserLogin ORDER BY LogSequence");
    // The remark reached the row while it was open, and then the row was closed.
    EXPECT_EQ(rows.text("Remarks"), "LogIn (BILLING):Exit program;");
    EXPECT_FALSE(rows.isNull("LogOutDate"));
    // A copy is walked from its second row, past the first.
    db::Recordset others = rows;
    for (others.next(); !others.eof(); others.next()) {
        EXPECT_TRUE(others.isNull("LogOutDate"));
        EXPECT_EQ(others.text("Remarks"), "LogIn (BILLING):");
    }
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(MainWindow, ClosingWhileTheServerIsDownSaysOnceThatTheLogoutWasNotRecorded) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    auto w = open();
    w->show();
    app::session().setReopenWait(200);
    {
        // ServerAway takes the server away only for its scope, so the close runs while the server
        // is gone.
        const testkit::ServerAway away(db, app::session());
        EXPECT_TRUE(w->close());
    }
    // Exactly one box appears, although both the remark and the logout fail. It must not speak of
    // lost typing, because nothing typed is at stake at exit.
    ASSERT_EQ(responder.texts().size(), 1) << responder.texts().join('\n').toStdString();
    const QString said = responder.texts()[0];
    EXPECT_TRUE(said.contains("did not record this logout")) << said.toStdString();
    EXPECT_FALSE(said.contains("what you typed")) << said.toStdString();
}

// File > Exit after a write given up on a silent server, whose session is still there: the exit
// box tells what became of the write as the program closes, asking no one to try again or to
// look at what stays on the screen.
TEST_F(MainWindow, ExitAfterAWriteGivenUpSaysItAsTheProgramCloses) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    db::Connection& c = app::session();
    c.setAnswerWait(1000);
    // The guard clears the statement observer even when an assertion leaves the loop early.
    const auto forget = qScopeGuard([] { db::setStatementObserver({}); });
    // There are two cases: an INSERT sent alone, and the same INSERT inside a transaction stopped
    // at its COMMIT. Each expects its own wording about what became of the write.
    const struct {
        const char* name;
        bool inSave;
        const char* said;
    } cases[] = {
        {"a statement on its own", false, "may still store what this workstation sent it"},
        {"a save's COMMIT", true, "whether it was stored is not known yet. Look at the record"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // db::startAction is called before the write and again before the close, so each is its
        // own action.
        db::startAction();
        auto w = open();
        w->show();
        // pid names the server process behind this session's connection. The observer stops it
        // once, the moment the chosen statement is sent, so that statement goes unanswered.
        const qint64 pid = c.scalar("SELECT pg_backend_pid()").toLongLong();
        std::optional<testkit::StoppedSession> stopped;
        db::setStatementObserver([&](const db::Connection& on, const QString& sql,
                                     const QVariantList&) {
            if (&on == &c && !stopped && sql.startsWith(k.inSave ? "COMMIT" : "INSERT"))
                stopped.emplace(pid, 60000);
        });
        // guarded catches the failure of the unanswered write and shows its box. That box is
        // cleared before the close, so only the exit box is counted.
        ui::guarded([&] {
            std::optional<db::Transaction> tx;
            if (k.inSave)
                tx.emplace(c.transaction());
            c.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (1)");
            if (tx)
                tx->commit();
        });
        db::setStatementObserver({});
        ASSERT_TRUE(stopped.has_value());
        responder.clear();
        db::startAction();
        EXPECT_TRUE(w->close());
        ASSERT_EQ(responder.texts().size(), 1) << responder.texts().join('\n').toStdString();
        const QString said = responder.texts()[0];
        EXPECT_TRUE(said.startsWith("The program closes, but the database did not record this "
                                    "logout"))
            << said.toStdString();
        EXPECT_TRUE(said.contains(k.said)) << said.toStdString();
        // None of these phrases belongs in a box shown as the program closes.
        for (const char* untrue : {"what you typed", "Try again", "next save"})
            EXPECT_FALSE(said.contains(untrue)) << untrue << ": " << said.toStdString();
        // The stopped process goes on to its end, asked by the close.
        stopped.reset();
        // The process must leave the server's activity list once the close has ended its session;
        // up to 20 seconds is allowed.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return db
                    .query("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS integer)", {pid})
                    .eof();
            },
            20000));
    }
}

// The server falls silent, to new connections too: a click waits for it once. Its remark goes
// unanswered and what the click goes on to send is given up at once (a knock would wait the
// connect timeout of 2 seconds and say so); nothing is asked again until the clerk's next click,
// and File > Exit, a click of its own, waits once before its one box.
TEST_F(MainWindow, AClickWaitsForASilentServerOnceAndTheNextClickAsksAgain) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    // The relay sits between the client and the server socket, so the test can silence it without
    // stopping the server.
    testkit::ServerRelay relay(testkit::serverSocket(db));
    ASSERT_TRUE(logInThrough(relay));
    // After this call, the clerk's mouse clicks on the window are what separate one action from
    // the next in this test.
    ui::countClerkActions();
    db::Connection& c = app::session();
    c.setAnswerWait(1000);
    auto w = open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // click stands for one action's work: a log remark, then a guarded query whose failure shows a
    // box.
    const auto click = [&] {
        app::gPatients.Update_LogFile("1001", "Click;");
        ui::guarded([&] { c.query("SELECT * FROM Billing..tbParsLastNumber"); });
    };
    const auto lastSaid = [&] { return responder.texts().value(responder.texts().size() - 1); };
    relay.fallSilent();
    click();
    ASSERT_EQ(responder.texts().size(), 1) << responder.texts().join('\n').toStdString();
    // An answer wait of 1000 ms is told as "1 seconds".
    EXPECT_TRUE(lastSaid().contains("did not answer for 1 seconds")) << lastSaid().toStdString();

    relay.answerAgain();
    // Still the same click: not asked again.
    click();
    // The server answers again, but within the same action the work is given up at once, so a
    // second box repeats the same wording.
    ASSERT_EQ(responder.texts().size(), 2);
    EXPECT_TRUE(lastSaid().contains("did not answer for 1 seconds")) << lastSaid().toStdString();
    QTest::mouseClick(w.get(), Qt::LeftButton);
    click();
    // After a real mouse click, the server is asked again and answers, so no box is added.
    EXPECT_EQ(responder.texts().size(), 2) << lastSaid().toStdString();

    relay.fallSilent();
    QTest::mouseClick(w.get(), Qt::LeftButton);
    // Exit is a click of its own. It waits once for the silent server and ends in the third box.
    EXPECT_TRUE(w->close());
    ASSERT_EQ(responder.texts().size(), 3) << responder.texts().join('\n').toStdString();
    // The program closes: nothing to try again.
    EXPECT_EQ(lastSaid(),
              QStringLiteral("The program closes, but the database did not record this logout nor "
                             "the log of your last actions.\n\nThe database server %1 did not "
                             "answer for 1 seconds, and the program stopped waiting for it.")
                  .arg(db::ServerAddress::parse(c.dataFolder()).shown()));
    relay.answerAgain();
    // Drops the session that runs through the relay before the relay itself goes at the end of the
    // test.
    app::releaseComponents();
}

// Remarks the program could not write while the clerk worked are not lost without a word.
TEST_F(MainWindow, RemarksTheCloseCannotWriteAreToldOnce) {
    db.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, Remarks) "
               "VALUES (1, '1001', 'LogIn (BILLING):')");
    app::gLogSequence = 1;
    // UPDATEs of the login table fail with "the log is full" while the new row's LogOutDate is
    // NULL. Remark writes therefore fail, but the logout write, which sets LogOutDate, still goes
    // through.
    testkit::refuseWrites(db, "refuseRemarks", "Billing..tbBilling_UserLogin", "UPDATE",
                          "the log is full", "NEW.LogOutDate IS NULL");
    auto w = open();
    w->show();
    app::gPatients.Update_LogFile("1001", "Open User Logs;");
    // The failed remark is not told while the clerk works; it is told only at the close.
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_TRUE(w->close());
    ASSERT_EQ(responder.texts().size(), 1) << responder.texts().join('\n').toStdString();
    EXPECT_EQ(responder.texts()[0],
              "The program closes, but the database did not record the log of your last actions.");
    const db::Recordset row = db.query("SELECT * FROM Billing..tbBilling_UserLogin");
    // The row shows the logout stored and the remark lost.
    EXPECT_EQ(row.text("Remarks"), "LogIn (BILLING):");
    EXPECT_FALSE(row.isNull("LogOutDate"));
}

TEST_F(MainWindow, ExitClosesTheModelessViewersToo) {
    auto w = open();
    w->show();
    // A parentless top-level window with delete-on-close. The QPointer turns null once the window
    // is deleted.
    QPointer<QWidget> viewer = new QWidget(nullptr, Qt::Window);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    EXPECT_TRUE(w->close());
    // Deferred deletes run only from the event loop, so they are flushed by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer);
}

// A workspace whose clerk keeps the typed lines it was asked about.
class KeptWorkspace : public QWidget {
protected:
    // Ignoring the event keeps the subwindow open, which must stop the whole close.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_F(MainWindow, AWorkspaceKeptOpenKeepsTheProgramAndThePatientListUnderIt) {
    auto w = open();
    w->show();
    QPointer<QWidget> list = FakePatientList::current().widget();
    ASSERT_TRUE(list);
    QPointer<QMdiSubWindow> kept = w->mdiArea->addSubWindow(new KeptWorkspace);
    kept->show();
    // close returns false. The main window, the kept workspace and the patient list all stay
    // visible after deferred deletes run.
    EXPECT_FALSE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isVisible());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(MainWindow, APollWithNoticesShowsTheButtonAndOneWithoutHidesIt) {
    testkit::addPatient(db);
    admit("905");
    const auto w = open();
    // A discharge notice for the admitted patient, who has no billing date yet, makes the
    // Communication button show.
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum) VALUES ('905')");
    // Answered on the polls' own thread, at once or a moment later.
    w->Timer1_Timer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->cmdCommunication->isHidden(); }, 10000));
    EXPECT_FALSE(w->lblCommunication->isHidden());
    // A billing date on the patient means the notice no longer counts, so the next poll hides both
    // the button and its label.
    db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-12-01'");
    w->Timer1_Timer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->cmdCommunication->isHidden(); }, 10000));
    EXPECT_TRUE(w->lblCommunication->isHidden());
}

TEST_F(MainWindow, AConsolidationPollShowsItsButtonForAChargedVisitOfAnOpenAdmission) {
    testkit::addPatient(db);
    admit("905");
    admit("905B");
    const auto w = open();
    // The only charged visit is none yet, so the first poll leaves the button hidden.
    w->tmrConsolidation_Timer();
    EXPECT_TRUE(w->cmdConsolidate->isHidden());
    testkit::ChargeSpec charge;
    charge.idNum = "905B";
    testkit::addCharge(db, charge);
    // Asked again until answered: a question still out on the polls' thread is not asked twice.
    w->tmrConsolidation->start(100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->cmdConsolidate->isHidden(); }, 10000));
    EXPECT_FALSE(w->lblForConsolidation->isHidden());
}

// The waiting list leads straight to moving a visit's money: a look-only user is refused.
TEST_F(MainWindow, TheConsolidationNoticeOpensItsListOnlyForAUserWhoMayPost) {
    // A static that the capture-free factory can reach, set to zero on each run.
    static int made;
    made = 0;
    app::windows().addWindow("frmForConsolidation", [](QWidget*) {
        ++made;
        return nullptr;
    });
    testkit::UserSpec lookOnly;
    lookOnly.employeeId = "1002";
    // Empty rights make user 1002 a look-only user.
    lookOnly.rights = "";
    testkit::addUser(db, lookOnly);
    const auto w = open();
    // The window stays as opened. The click is checked against whoever is logged in when it
    // happens.
    ASSERT_TRUE(app::gCurrentUser->LogIn("1002", "billing"));
    responder.clear();
    w->cmdConsolidate->click();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(responder.texts(), QStringList{app::notAllowedMessage()});
    ASSERT_TRUE(app::gCurrentUser->LogIn("1001", "billing"));
    w->cmdConsolidate->click();
    EXPECT_EQ(made, 1);
    // Puts back the factory that makes no window, so later tests are unaffected.
    app::windows().addWindow("frmForConsolidation", [](QWidget*) { return nullptr; });
}

TEST_F(MainWindow, AFailedPollKeepsTheButtonsAsTheyWereAndSaysNothing) {
    testkit::addPatient(db);
    admit("905");
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum) VALUES ('905')");
    const auto w = open();
    w->Timer1_Timer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->cmdCommunication->isHidden(); }, 10000));
    // Dropping the table makes the next poll fail. The button keeps its last state, and no box
    // appears.
    db.execute("DROP TABLE Station..tbNurseDischargeNotice");
    w->Timer1_Timer();
    EXPECT_FALSE(w->cmdCommunication->isHidden());
    EXPECT_TRUE(responder.prompts().isEmpty());
}

// The server's host takes connections and never answers: the idle window's polls skip instead
// of waiting for it, say nothing, and come back by themselves once the server answers again.
TEST_F(MainWindow, ASilentServerNeverHoldsTheIdleWindow) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    testkit::ServerRelay relay(testkit::serverSocket(db));
    ASSERT_TRUE(logInThrough(relay));
    testkit::addPatient(db);
    admit("905");
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum) VALUES ('905')");
    const auto w = open();
    w->show();
    // All three polls run every 100 ms, so they keep reaching the silent server.
    for (QTimer* poll : {w->Timer1, w->tmrConsolidation, w->tmrNotice})
        poll->start(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->cmdCommunication->isHidden(); }, 5000));

    relay.fallSilent();
    // Over a 4000 ms watch, the event loop must never stall for 1000 ms or more.
    EXPECT_LT(testkit::longestStall(4000), 1000);
    EXPECT_FALSE(w->cmdCommunication->isHidden());
    EXPECT_TRUE(responder.prompts().isEmpty());

    relay.answerAgain();
    db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-12-01'");
    // The polls resume by themselves once the server answers, and the new billing date then hides
    // the button.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->cmdCommunication->isHidden(); }, 15000));
    EXPECT_TRUE(responder.prompts().isEmpty());
    app::releaseComponents();
}

// The server takes connections and answers none while a poll connects (its main process hangs):
// the window closes, and the program with it, without waiting for the connect.
TEST_F(MainWindow, ClosingDoesNotWaitForAPollConnectingToASilentServer) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    testkit::ServerRelay relay(testkit::serverSocket(db));
    ASSERT_TRUE(logInThrough(relay));
    // New connections are taken but never answered, so the poll's connect hangs.
    relay.holdNewConnections(true);
    auto w = open();
    w->show();
    w->Timer1_Timer();
    // Gives the poll time to start its connect before the close.
    QTest::qWait(200);
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(w->close());
    // Destroying the window is timed too, because it must not wait on the hanging connect either.
    w.reset();
    EXPECT_LT(took.elapsed(), 1000);
    app::releaseComponents();
}

// Asks to be painted again each time it is: the screen's thread is seen painting, and whether
// the busy pointer showed at each paint.
class Repainting : public QWidget {
public:
    // at is the time since since was started. busy is whether the wait cursor overrode the pointer
    // at that paint.
    struct Paint {
        qint64 at;
        bool busy;
    };
    QList<Paint> paints;
    QElapsedTimer since;

protected:
    void paintEvent(QPaintEvent*) override {
        const QCursor* pointer = QGuiApplication::overrideCursor();
        paints << Paint{since.elapsed(), pointer && pointer->shape() == Qt::WaitCursor};
        // Scheduling the next paint keeps paints coming as long as the screen's thread runs its
        // event loop.
        update();
    }
};

// A clerk's action the server does not answer (its process hangs): the window goes on painting,
// the busy pointer shows after a second, what the clerk clicks meanwhile is dropped, and at the
// bound one box says that the server did not answer.
TEST_F(MainWindow, AnActionTheServerDoesNotAnswerKeepsTheWindowPaintedAndEndsInOneBox) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    // Must be on before the statement is sent. The guard below clears the answer-wait and
    // lock-wait observers afterward.
    ui::holdTheScreenWhileStatementsWait();
    const auto forget = qScopeGuard([] {
        db::setAnswerWaitObserver({});
        db::setLockWaitObserver({});
    });
    db::Connection& c = app::session();
    c.setAnswerWait(2500);
    Repainting screen;
    screen.resize(60, 60);
    screen.show();
    QPushButton button(QStringLiteral("Save"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    // The events are posted rather than sent, so the press and release wait in the queue until the
    // event loop reaches them during the hang.
    const auto click = [&] {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(&button,
                                        new QMouseEvent(type, QPointF(5, 5), QPointF(5, 5),
                                                        Qt::LeftButton, Qt::LeftButton,
                                                        Qt::NoModifier));
    };
    // Stopping the session's server process makes the next query hang until the 2500 ms answer
    // wait runs out.
    testkit::StoppedSession stopped(c.scalar("SELECT pg_backend_pid()").toLongLong());
    // This click is queued before the query and must be dropped, not delivered late.
    click();
    screen.paints.clear();
    screen.since.start();
    ui::guarded([&] { c.query("SELECT * FROM Billing..tbParsLastNumber"); });
    const qint64 took = screen.since.elapsed();
    stopped.resume();
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].contains("did not answer for 2 seconds"))
        << responder.texts()[0].toStdString();
    EXPECT_GE(took, 2500);
    qint64 longest = 0;
    qint64 last = 0;
    bool busyAfterASecond = false;
    // Every gap between paints, and from the last paint to the end of the wait, must stay under
    // 500 ms. Paints from 1100 ms on must show the busy pointer, and at least one at or after 1000
    // ms must do so.
    for (const Repainting::Paint& paint : std::as_const(screen.paints)) {
        longest = std::max(longest, paint.at - last);
        last = paint.at;
        EXPECT_TRUE(paint.busy || paint.at < 1100) << paint.at;
        busyAfterASecond = busyAfterASecond || (paint.busy && paint.at >= 1000);
    }
    EXPECT_LT(std::max(longest, took - last), 500);
    EXPECT_TRUE(busyAfterASecond);
    // The busy pointer is removed once the wait ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QCoreApplication::processEvents();
    // The click queued during the wait was dropped, and a click made afterward counts.
    EXPECT_EQ(clicks, 0);
    click();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MainWindow, ThePharmacyPollFlipsTheColourWhileThereAreNotices) {
    const auto w = open();
    const QColor face = QApplication::palette().color(QPalette::Button);
    db.execute("INSERT INTO Billing..tbPharmacyNotice (IDNum, Description) VALUES ('905', 'X')");
    // Starts from the button face, so the first poll's change of shade can be seen.
    app::setBackColour(w->cmdNotice, face);
    // Each poll is answered on the polls' own thread, at once or a moment later.
    w->tmrNotice_Timer();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return app::backColour(w->cmdNotice) == QColor(255, 255, 192); }, 10000));
    EXPECT_TRUE(w->cmdNoticeVisible());
    w->tmrNotice_Timer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return app::backColour(w->cmdNotice) == face; }, 10000));
    db.execute("DELETE FROM Billing..tbPharmacyNotice");
    w->tmrNotice_Timer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->cmdNoticeVisible(); }, 10000));
}

TEST_F(MainWindow, ANoticeClickPollsThePharmacyOnceThenRunsItsTimer) {
    const auto w = open();
    db.execute("INSERT INTO Billing..tbPharmacyNotice (IDNum, Description) VALUES ('905', 'X')");
    // Clicking shows the unavailable-window box for the notice list, polls once and leaves the
    // notice timer running.
    w->cmdNotice_Click();
    EXPECT_EQ(responder.texts(),
              QStringList{app::WindowRegistry::notAvailableMessage("frmNoticePharmacy")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->cmdNoticeVisible(); }, 10000));
    EXPECT_TRUE(w->tmrNotice->isActive());
}

TEST(Pulse, TwelveStepsThroughSixShades) {
    const QColor shades[] = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0},
                             {192, 192, 0},   {128, 128, 0},   {64, 64, 0}};
    for (int step = 0; step < 12; ++step)
        EXPECT_EQ(app::pulseColour(step), shades[std::min(step, 11 - step)]) << step;
    app::NoticePulse pulse;
    for (int i = 0; i < 12; ++i)
        pulse.next();
    // After twelve calls to next, the step wraps back to 0.
    EXPECT_EQ(pulse.intBlinkStep(), 0);
}

TEST_F(MainWindow, TheTwoPulsingButtonsShareOneStep) {
    const auto w = open();
    // With both timers stopped, the ticks are called by hand. The two buttons share one step, so
    // the first tick paints step 0, the second step 1 and the third step 2.
    w->Timer2->stop();
    w->tmrConsolidation1->stop();
    w->Timer2_Timer();
    w->tmrConsolidation1_Timer();
    EXPECT_EQ(app::backColour(w->cmdCommunication), QColor(255, 255, 192));
    EXPECT_EQ(app::backColour(w->cmdConsolidate), QColor(255, 255, 128));
    w->Timer2_Timer();
    EXPECT_EQ(app::backColour(w->cmdCommunication), QColor(255, 255, 0));
}

TEST_F(MainWindow, AMenuCommandOfALaterVersionSaysSo) {
    const auto w = open();
    // With no command registered, the entry says that its caption is not available in this
    // version.
    w->menu("mnuBuildCoMaker")->trigger();
    EXPECT_EQ(responder.texts(), QStringList{"\"Co-Maker\" is not available in this version."});
}

TEST_F(MainWindow, ACommandOfTheRegistryRunsOverTheMainWindow) {
    const auto w = open();
    QWidget* ranOver = nullptr;
    // The registered command receives the main window. clear removes it so later tests see the
    // default.
    app::menuCommandRegistry().add("mnuBuildCoMaker", [&](QWidget* main) { ranOver = main; });
    w->menu("mnuBuildCoMaker")->trigger();
    app::menuCommandRegistry().clear();
    EXPECT_EQ(ranOver, w.get());
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(MainWindow, ThePrinterCommandsMoveTheMark) {
    const auto w = open();
    // The printer command sets gPrinterName and moves the check to the chosen entry.
    w->menu("mnuhpLaserJet")->trigger();
    EXPECT_EQ(app::gPrinterName, "hp LaserJet 1320");
    EXPECT_TRUE(w->menu("mnuhpLaserJet")->isChecked());
    EXPECT_FALSE(w->menu("mnuOtherPrinter")->isChecked());
}

// A registered status board: counts how many were made.
class FakeBoard : public QDialog, public app::DischargeNoticeStatusControls {
public:
    // Every board built adds one to made.
    explicit FakeBoard(QWidget* parent) : QDialog(parent) { ++made; }
    // Both controls return the dialog itself, so the window can use them without real child
    // widgets.
    QWidget* cmdOptions(int) override { return this; }
    QWidget* lvwData() override { return this; }
    static inline int made = 0;
};

// Collects only visible boards, so a closed board waiting for deletion is not counted.
QList<FakeBoard*> shownBoards() {
    QList<FakeBoard*> boards;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* board = dynamic_cast<FakeBoard*>(top); board && board->isVisible())
            boards << board;
    return boards;
}

TEST_F(MainWindow, TheStatusButtonShowsOneBoardAndAfterACloseMakesAndKeepsTheNext) {
    app::windows().addWindow("frmDischargeNoticeStatus",
                             [](QWidget* parent) { return new FakeBoard(parent); });
    FakeBoard::made = 0;
    {
        const auto w = open();
        QAction* button = w->toolbarButton("DischargeStatus");
        button->trigger();
        // A second trigger while a board shows must not make another.
        button->trigger();
        ASSERT_EQ(shownBoards().size(), 1);
        const int first = FakeBoard::made;
        shownBoards().first()->close();
        // After the close and its deferred delete, the next trigger builds one new board, so made
        // grows by exactly one, and the extra trigger again reuses it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        button->trigger();
        button->trigger();
        EXPECT_EQ(shownBoards().size(), 1);
        EXPECT_EQ(FakeBoard::made, first + 1);
    }
    // Later tests see the stand-in again.
    app::windows().addWindow("frmDischargeNoticeStatus", [](QWidget*) { return nullptr; });
}

} // namespace
