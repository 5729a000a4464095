/*
 * Calls outpatient::closeOrRecallVisitBill directly on the demo data, with no window open. A
 * billing user is logged in and a clsBilling is bound to the session first. closeOrRecall reads
 * the visit's current BillingDate into the request before each call, so repeated calls on one
 * visit alternate between closing and recalling.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "components/billing.h"
#include "outpatient/visit_billing.h"
#include "server/demo/demo_data.h"
#include "session_fixture.h"

#include <gtest/gtest.h>

namespace {

using outpatient::VisitBillOutcome;

// The demo's visits: PEÑA's has a nurse's request not yet charged, AQUINO's none.
class DemoVisitBilling : public SessionTest {
protected:
    void SetUp() override {
        server::demo::fillDemoData(db);
        app::gCurrentUser = std::make_unique<components::clsCurrentUser>(connector());
        ASSERT_TRUE(app::gCurrentUser->LogIn("1001", "billing"));
        app::gBilling = std::make_unique<components::clsBilling>();
        app::gBilling->InitConnection(app::session());
    }

    VisitBillOutcome closeOrRecall(const char* idNum) {
        outpatient::VisitBillRequest r;
        r.admissionNumber = QString::fromLatin1(idNum);
        // Read fresh on every call, so the request carries the state left by the previous call.
        r.billingDate = db.scalar("SELECT BillingDate FROM "
                                  "Patient_Data..tbOutPatient WHERE IDNum = ?",
                                  {r.admissionNumber})
                            .toString();
        r.employeeCode = QStringLiteral("1001");
        r.clientCode = QStringLiteral("DEMO");
        return outpatient::closeOrRecallVisitBill(app::session(), r).outcome;
    }
};

TEST_F(DemoVisitBilling, AVisitWithAPendingRequestStaysOpenAnotherClosesAndIsRecalled) {
    // 000531B has a nurse's request not yet charged, so it stays open.
    EXPECT_EQ(closeOrRecall("000531B"), VisitBillOutcome::PendingRequests);
    EXPECT_EQ(closeOrRecall("000455B"), VisitBillOutcome::Closed);
    EXPECT_EQ(closeOrRecall("000455B"), VisitBillOutcome::Recalled);
    EXPECT_EQ(closeOrRecall("000455B"), VisitBillOutcome::Closed);
    // The admissions' bills are untouched by a visit's close.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Patient_Data..tbPatient WHERE BillingDate IS NOT "
                        "NULL AND IDNum = '000455B'")
                  .toInt(),
              0);
}

} // namespace
