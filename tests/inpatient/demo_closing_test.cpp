/*
 * Runs components::clsBilling on the full demo data. action reads the discharge notice's
 * RecordStatus and the patient's BillingDate and passes them to account::closeOrRecall. This lets
 * the tests follow how the decision changes after each CloseBill and RecallBill. The tests also
 * cover refusals of a repeated close or recall and of a recall after discharge, and the lookup of
 * an approver.
 */
#include "components/billing.h"
#include "data_folder.h"
#include "inpatient/account_rules.h"
#include "server/demo/demo_data.h"

namespace {

namespace account = inpatient::account;

// The demo admissions for closing: 260008's sheet is printed, 260009's is not.
class DemoClosing : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        server::demo::fillDemoData(db);
        // The connection must be set before any CloseBill or RecallBill.
        billing.InitConnection(db);
    }

    account::BillAction action(const char* idNum) {
        const db::Recordset notice = db.query(
            "SELECT RecordStatus FROM Station..tbNurseDischargeNotice WHERE IDNum = ?", {idNum});
        const QString billing =
            db.scalar("SELECT BillingDate FROM Patient_Data..tbPatient "
                      "WHERE IDNum = ?",
                      {idNum})
                .toString();
        // When there is no notice, the status is passed as a null QVariant. The billing date is
        // passed as text and the last argument is empty.
        return account::closeOrRecall(!notice.eof(),
                                      notice.eof() ? QVariant() : notice.field("RecordStatus"),
                                      billing, QString());
    }

    components::clsBilling billing;
};

TEST_F(DemoClosing, ThePrintedAdmissionClosesAndRecallsAndTheOtherIsRefused) {
    // 260009's sheet was never printed, so it cannot close.
    EXPECT_EQ(action("260009"), account::BillAction::NotPrinted);
    ASSERT_EQ(action("260008"), account::BillAction::Close);
    EXPECT_TRUE(billing.CloseBill("260008", "", "", "H000302", "1001"));
    // A second close of the same admission is refused.
    EXPECT_FALSE(billing.CloseBill("260008", "", "", "H000302", "1001")) << "already closed";
    ASSERT_EQ(action("260008"), account::BillAction::Recall);
    EXPECT_TRUE(billing.RecallBill("260008", "", "12/12/2026", "", "1001"));
    // After the recall the decision is back to Close.
    EXPECT_EQ(action("260008"), account::BillAction::Close);
    EXPECT_FALSE(billing.RecallBill("260008", "", "", "", "1001")) << "already open";
}

TEST_F(DemoClosing, ADischargedPatientIsNotRecalled) {
    // The admission is both billed and discharged.
    db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-12-12 10:00:00', "
               "DcrDate = '2026-12-12 11:00:00' WHERE IDNum = '260008'");
    EXPECT_FALSE(billing.RecallBill("260008", "12/12/2026", "12/12/2026", "", "1001"));
    // BillingDate is still stored, so the refused recall changed nothing.
    EXPECT_FALSE(db.scalar("SELECT BillingDate FROM Patient_Data..tbPatient WHERE IDNum = '260008'")
                     .isNull());
}

TEST_F(DemoClosing, TheApproverIsFoundByUserCode) {
    EXPECT_TRUE(billing.SearchApprovedBy("1002"));
    EXPECT_EQ(billing.ApprovedBy, "1002");
    EXPECT_EQ(billing.ApproveByName, "PEDRO M. GARCIA");
    // An empty user code finds no approver.
    EXPECT_FALSE(billing.SearchApprovedBy(""));
}

} // namespace
