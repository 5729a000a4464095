// What closing a bill stores commits as one: a failure at any step leaves the bill open and
// nothing of the close stored, on either engine.
#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "builders.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient_workspace.h"
#include "program_session.h"
#include "report/report_service.h"
#include "staging.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

namespace {

// A step of the close made to fail, with the client and switches that make the close take it.
struct FailingStep {
    // The name gives each test its name and is what PrintTo prints.
    const char* name;
    // The client is stored in app::gClientCode. The close writes SOAUserName only for RAVO and
    // ControlNum only for TOXA, so each client makes the close reach its own step.
    const char* client;
    // The value is stored in app::gAllowBillingNum, and the close writes BillingNum only when it
    // is true.
    bool billingNumber;
    // An UPDATE the database refuses ("UPDATE" or "UPDATE OF column") on `table`.
    const char* event;
    const char* table;
};

// Makes gtest print a parameter by its step name instead of its raw bytes.
void PrintTo(const FailingStep& step, std::ostream* out) {
    *out << step.name;
}

// The Log step refuses the update of the login log. Each other step refuses one column of the
// patient row.
const FailingStep kSteps[] = {
    {"Log", "DEMO", false, "UPDATE", "Billing..tbBilling_UserLogin"},
    {"StatementUser", "RAVO", false, "UPDATE OF SOAUserName", "Patient_Data..tbPatient"},
    {"ControlNumber", "TOXA", false, "UPDATE OF ControlNum", "Patient_Data..tbPatient"},
    {"BillingNumber", "DEMO", true, "UPDATE OF BillingNum", "Patient_Data..tbPatient"},
};

class BillClose : public testkit::ProgramSessionTest,
                  public testing::WithParamInterface<std::tuple<FailingStep, const char*>> {
protected:
    // The patient, the admission, a discharge notice with status 'P' and the IPD counter at 124
    // are all stored before the window opens, so the window loads a bill that can be closed.
    void SetUp() override {
        ProgramSessionTest::SetUp();
        testkit::addPatient(db);
        testkit::addAdmission(db);
        db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, RecordStatus) "
                   "VALUES ('100001', 'P')");
        db.execute("INSERT INTO Patient_Data..PxControlNum (IPD, OPD) VALUES (124, 0)");
        app::configureReportService();
        // The client and the billing-number switch are global and are set before the window opens.
        const FailingStep& step = std::get<0>(GetParam());
        app::gClientCode = QString::fromLatin1(step.client);
        app::gAllowBillingNum = step.billingNumber;
        window = testkit::openInPatientShell(QString::fromLatin1(std::get<1>(GetParam())),
                                             QStringLiteral("100001"), QStringLiteral("H0001"));
        ASSERT_TRUE(window);
        // Clearing the responder leaves only the close's own messages; the test expects exactly
        // one.
        responder.clear();
    }
    void TearDown() override {
        // The QPointer is null if the window has already deleted itself, so the window is deleted
        // only while it still exists.
        if (window)
            delete window.data();
        // The report service and the billing-number switch are global. They are reset so the next
        // test starts without this test's values.
        report::service().settings().connection = nullptr;
        app::gAllowBillingNum = false;
        ProgramSessionTest::TearDown();
    }

    // What the close stores, and the counters it draws from.
    QStringList stored() {
        const db::Recordset row =
            db.query("SELECT BillingDate, BillingClerk, SOAUserName, ControlNum, BillingNum "
                     "FROM Patient_Data..tbPatient WHERE IDNum = '100001'");
        QStringList values;
        for (const char* column :
             {"BillingDate", "BillingClerk", "SOAUserName", "ControlNum", "BillingNum"})
            values << (row.isNull(column) ? QStringLiteral("NULL") : row.text(column));
        // The IPD counter (124 at the start), the highest LastNum (0 when there is none) and the
        // session remarks are added. A number drawn and then rolled back, or a remark left behind,
        // would show as a change.
        values << db.scalar("SELECT IPD FROM Patient_Data..PxControlNum").toString()
               << db.scalar("SELECT COALESCE(MAX(LastNum), 0) FROM Billing..tbBillingNumCounter")
                      .toString()
               << sessionRemarks();
        return values;
    }

    QString label(const char* name) {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    ui::ScriptedResponder responder;
    QPointer<inpatient::InPatientShell> window;
};

TEST_P(BillClose, AFailureAtAnyStepLeavesTheBillOpenWithNothingOfTheCloseStored) {
    const FailingStep& step = std::get<0>(GetParam());
    const QStringList before = stored();
    // Stages a database refusal named refuseCloseStep for the step's event on its table, with the
    // message "disk trouble".
    testkit::refuseWrites(db, "refuseCloseStep", step.table, step.event, "disk trouble");
    // guarded returns false when the close ended in an error.
    EXPECT_FALSE(ui::guarded([&] { window->CloseOrRecallBill(); }));
    // Every stored column and counter equals its value from before the close, so nothing of a
    // partial close remains.
    EXPECT_EQ(stored(), before);
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts().front().contains("disk trouble"))
        << responder.texts().front().toStdString();
    // The workspace shows the bill open still.
    EXPECT_EQ(label("lblDischarge_3"), "Discharge (Close Bill)");
    EXPECT_FALSE(window->findChild<inpatient::CloseOpenAccountPage*>()->chkCashBasis->isChecked());
    EXPECT_EQ(label("lblControlNum"), "");

    // Once the step goes through, the same close stores the whole of it.
    testkit::unstage(db, "refuseCloseStep", step.table);
    responder.clear();
    EXPECT_TRUE(ui::guarded([&] { window->CloseOrRecallBill(); }));
    EXPECT_EQ(responder.texts(), QStringList({"The patient's financial account has been closed."}));
    const QStringList after = stored();
    EXPECT_NE(after[0], "NULL");
    // BillingClerk holds 1001, the session's user.
    EXPECT_EQ(after[1], "1001");
    // The optional columns are filled only for the client or switch that takes that step. For
    // example, the ControlNumber step (TOXA) fills ControlNum but leaves SOAUserName NULL.
    EXPECT_EQ(after[2] != "NULL", QLatin1String(step.client) == "RAVO");
    EXPECT_EQ(after[3] != "NULL", QLatin1String(step.client) == "TOXA");
    EXPECT_EQ(after[4] != "NULL", step.billingNumber);
    // The remarks are added to, never replaced, so the close's remark follows the earlier text.
    EXPECT_TRUE(after.last().startsWith(before.last() + "Patient Account Closed.# 100001;"));
    EXPECT_EQ(label("lblDischarge_3"), "Recall");
}

// Each of the four steps runs in both windows, which makes eight tests.
INSTANTIATE_TEST_SUITE_P(
    Steps, BillClose,
    testing::Combine(testing::ValuesIn(kSteps), testing::Values("frmInPatientV1", "frmInPatient")),
    [](const testing::TestParamInfo<std::tuple<FailingStep, const char*>>& info) {
        // Names such as "LogFirst" or "ControlNumberSecond" join the step name with the window
        // generation.
        return std::string(std::get<0>(info.param).name) +
               (QLatin1String(std::get<1>(info.param)) == "frmInPatientV1" ? "First" : "Second");
    });

} // namespace
