/*
 * Exercises three second-generation visit features on the demo data without opening a workspace:
 * printing the nurse discharge-notice sheet, taking back a card holder's redemption in adjust-bill
 * mode, and placing a ten-account visit's guarantors into editor slots. PostedRedemption answers
 * the loyalty prompts: it never offers a new redemption and picks the posted line by querying
 * tbBillOPDailyOut. The fixture loads the demo data, logs in user 1001 and configures the report
 * service, and TearDown clears the service's connection.
 */
#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "app/session.h"
#include "components/billing.h"
#include "db/connection.h"
#include "inpatient/hbps_sheet.h"
#include "outpatient/visit_billing.h"
#include "report/report_service.h"
#include "server/demo/demo_data.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"
#include "workspace/guarantor_slots.h"
#include "workspace/loyalty_redemption.h"

#include <gtest/gtest.h>

namespace {

class PostedRedemption : public workspace::LoyaltyPrompts {
public:
    // Always declines, so no new redemption is made.
    std::optional<Redemption> redeem(const QString&, const base::Money&) override {
        return std::nullopt;
    }
    std::optional<Posted> pickPosted(const QString& type, const QString& code,
                                     const QString& idNum) override {
        // Takes the first stored line of the visit with the given revenue code; with none, it
        // returns nullopt.
        db::Recordset line = app::session().query(
            "SELECT ItemID, RefNum, Amount FROM Billing..tbBillOPDailyOut WHERE IDNum = ? AND "
            "RevenueID = ?",
            {idNum, code});
        // Every pick in these tests must ask for type "O".
        EXPECT_EQ(type, "O");
        if (line.eof())
            return std::nullopt;
        return Posted{line.text("ItemID"), line.text("RefNum"), line.money("Amount")};
    }
};

class DemoVisitPages : public SessionTest {
protected:
    void SetUp() override {
        server::demo::fillDemoData(db);
        app::gCurrentUser = std::make_unique<components::clsCurrentUser>(connector());
        ASSERT_TRUE(app::gCurrentUser->LogIn("1001", "billing"));
        app::configureReportService();
    }
    void TearDown() override {
        report::service().settings().connection = nullptr;
        SessionTest::TearDown();
    }
    ui::ScriptedResponder responder;
};

TEST_F(DemoVisitPages, TheCtVisitsNoticePrintsItsSheet) {
    // The visit must already have a discharge order before the sheet is printed.
    ASSERT_FALSE(
        app::session().call("Billing..sp_billing_SearchNurseDischargeOrder", {"000452B"}).eof());
    // The callback gets a connection and marks the sheet; the status check below expects "P"
    // afterwards.
    inpatient::printHBPSSheet("000452B", "Hospital Bill Processing Sheet", [](db::Connection& c) {
        c.call("Billing..sp_Billing_UpdateStatusHBPS", {"000452B"});
    });
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Hospital Bill Processing Sheet");
    EXPECT_EQ(db.scalar("SELECT RecordStatus FROM Station..tbNurseDischargeNotice WHERE IDNum = "
                        "'000452B'")
                  .toString(),
              "P");
}

TEST_F(DemoVisitPages, TheCardHoldersRedemptionIsTakenBackInAdjustBill) {
    PostedRedemption prompts;
    EXPECT_TRUE(outpatient::RedeemVisitPoints(app::session(), "VR", "ADJUST BILL", "",
                                              {"000455B", "H000102", "", "1001"}, prompts));
    EXPECT_EQ(db.scalar("SELECT SUM(Amount) FROM Billing..tbBillOPDailyOut WHERE IDNum = "
                        "'000455B' AND RevenueID = 'VR'")
                  .toDouble(),
              0);
    EXPECT_EQ(db.scalar("SELECT SUM(Points) FROM Billing..CardTransaction WHERE IDNum = "
                        "'000455B'")
                  .toDouble(),
              0);
}

TEST_F(DemoVisitPages, TheTenAccountVisitPlacesItsCompaniesInTheEditorsSlots) {
    // The slot layout for the second generation's out-patient editor.
    const auto layout =
        workspace::slotLayout({workspace::Generation::Second, workspace::PatientKind::OutPatient});
    QMap<int, QString> placed;
    // Rows loaded with the Ver3 procedure are placed by allocateSlots: the primary account H000207
    // in slot 3 and the companies in slots 0, 10 and 7.
    for (const auto& a : workspace::allocateSlots(
             workspace::loadGuarantorRows("000462B", workspace::GuarantorProcedure::Ver3), layout))
        placed[a.slot] = a.row.accountNum;
    EXPECT_EQ(placed, (QMap<int, QString>{{3, "H000207"}, {0, "C0001"}, {10, "C0002"},
                                          {7, "C0003"}}));
    QStringList master;
    // Loaded without a procedure argument, the rows come back in master order with the primary
    // account first.
    for (const auto& row : workspace::loadGuarantorRows("000462B"))
        master << row.accountNum;
    EXPECT_EQ(master, (QStringList{"H000207", "C0001", "C0002", "C0003"}));
}

} // namespace
