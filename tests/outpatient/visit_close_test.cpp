// A visit's close stores its control number and statement user with the close or nothing.
#include "app/program_state.h"
#include "app/session.h"
#include "components/billing.h"
#include "db/db_error.h"
#include "outpatient/visit_billing.h"
#include "server/demo/demo_data.h"
#include "session_fixture.h"
#include "staging.h"

#include <gtest/gtest.h>

namespace {

// Loads the demo data, logs in user 1001 and connects the billing component that closing a visit
// uses.
class VisitClose : public SessionTest {
protected:
    void SetUp() override {
        server::demo::fillDemoData(db);
        app::gCurrentUser = std::make_unique<components::clsCurrentUser>(connector());
        ASSERT_TRUE(app::gCurrentUser->LogIn("1001", "billing"));
        app::gBilling = std::make_unique<components::clsBilling>();
        app::gBilling->InitConnection(app::session());
    }

    // Closes or recalls visit 000455B on a fixed day. Only the client code changes between calls,
    // and it selects which step of the close runs.
    outpatient::VisitBillResult close(const char* client) {
        outpatient::VisitBillRequest r;
        r.admissionNumber = QStringLiteral("000455B");
        r.employeeCode = QStringLiteral("1001");
        r.employeeName = QStringLiteral("JUAN DELA CRUZ");
        r.clientCode = QString::fromLatin1(client);
        r.today = QDate(2026, 12, 13);
        return outpatient::closeOrRecallVisitBill(app::session(), r);
    }

    // Returns the close's three columns as text, with "NULL" for unset ones, followed by the OPD
    // control-number counter, so a number taken by a failed close shows up as a changed counter.
    QStringList stored() {
        const db::Recordset row = db.query("SELECT BillingDate, SOAUserName, ControlNum FROM "
                                           "Patient_Data..tbOutPatient WHERE IDNum = '000455B'");
        QStringList values;
        for (const char* column : {"BillingDate", "SOAUserName", "ControlNum"})
            values << (row.isNull(column) ? QStringLiteral("NULL") : row.text(column));
        return values << db.scalar("SELECT OPD FROM Patient_Data..PxControlNum").toString();
    }
};

// For each client, a staged refusal makes that client's update fail. The close must then throw and
// change nothing, counter included; once the refusal is removed, the same close must succeed and
// fill the billing date and that client's column.
TEST_F(VisitClose, AFailingStepLeavesTheVisitOpenAndTheCloseThenStoresItAll) {
    const struct {
        const char* client;
        const char* column;
        int stored; // the column of stored() the close fills
    } steps[] = {{"RAVO", "SOAUserName", 1}, {"TOXA", "ControlNum", 2}};
    for (const auto& step : steps) {
        const QStringList before = stored();
        const QString event = QStringLiteral("UPDATE OF ") + QString::fromLatin1(step.column);
        testkit::refuseWrites(db, "refuseVisitStep", "Patient_Data..tbOutPatient", event,
                              "disk trouble");
        EXPECT_THROW(close(step.client), db::DbError) << step.client;
        EXPECT_EQ(stored(), before) << step.client;
        testkit::unstage(db, "refuseVisitStep", "Patient_Data..tbOutPatient");

        EXPECT_EQ(close(step.client).outcome, outpatient::VisitBillOutcome::Closed);
        const QStringList after = stored();
        EXPECT_NE(after[0], "NULL") << step.client;
        EXPECT_NE(after[step.stored], "NULL") << step.client;
        // Reopens the visit, so the next client's round starts from an open visit.
        db.execute("UPDATE Patient_Data..tbOutPatient SET BillingDate = NULL, SOAUserName = NULL, "
                   "ControlNum = NULL WHERE IDNum = '000455B'");
    }
}

} // namespace
