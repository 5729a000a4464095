/*
 * Checks adjustFee, which takes one fee row as typed and returns an outcome along with the texts
 * to post and to show. Each test builds its row with row(), changing only the typed fee, the
 * doctor or the billing date. It then reads the outcome and the change and cell texts, while
 * refusals and prompts land in the ScriptedResponder.
 */
#include "app/user_rights.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"
#include "workspace/fee_adjustment.h"

#include <gtest/gtest.h>

namespace {

// A clerk with the posting right unless a test logs in another.
class FeeAdjustment : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Logs in the default clerk before each test, so adjustFee sees the posting right.
        logIn();
    }
    ui::ScriptedResponder responder;
};

// The fee starts at 1,500.00 with totals of 3,000.00, 2,000.00 and 5,000.00, and an empty billing
// date leaves the bill open.
workspace::FeeAdjustmentInput row(const char* edit, const char* doctor = "D1",
                                  const char* billingDate = "") {
    return {billingDate, "1,500.00", "1,000.00", doctor, edit, "3,000.00", "2,000.00", "5,000.00"};
}

TEST_F(FeeAdjustment, AChangedFeeIsPostedAsPlainNumberTextAndTheTotalsFollow) {
    // A fee of 1,200 against 1,500.00 gives a change of -300, and each of the three totals drops
    // by that 300.
    const workspace::FeeAdjustment result = workspace::adjustFee(row("1,200"));
    EXPECT_EQ(result.outcome, workspace::FeeOutcome::Posted);
    EXPECT_EQ(result.changeText, "-300");
    EXPECT_EQ(result.amountCell, "1,200.00");
    EXPECT_EQ(result.excessCell, "200.00");
    EXPECT_EQ(result.amountPF, "2,700.00");
    EXPECT_EQ(result.excessPF, "1,700.00");
    EXPECT_EQ(result.totalDue, "4,700.00");
}

TEST_F(FeeAdjustment, AFractionalRiseKeepsAPointDecimal) {
    // 1650.5 less 1,500 is 150.5, posted with neither grouping nor padding to two places.
    EXPECT_EQ(workspace::adjustFee(row("1650.5")).changeText, "150.5");
}

TEST_F(FeeAdjustment, TheSameFeeTypedWithGroupingPostsNothing) {
    EXPECT_EQ(workspace::adjustFee(row("1,500")).outcome, workspace::FeeOutcome::Unchanged);
}

TEST_F(FeeAdjustment, AClosedBillRefusesEvenWithoutAChange) {
    // The billing date is judged before the typed fee is compared, so an unchanged fee is refused
    // too.
    EXPECT_EQ(workspace::adjustFee(row("1,500", "D1", "12/12/2026")).outcome,
              workspace::FeeOutcome::BillClosed);
    EXPECT_EQ(workspace::adjustFee(row("900", "D1", "12/12/2026")).outcome,
              workspace::FeeOutcome::BillClosed);
}

TEST_F(FeeAdjustment, ARowWithoutADoctorPostsNothing) {
    const workspace::FeeAdjustment result = workspace::adjustFee(row("900", ""));
    EXPECT_EQ(result.outcome, workspace::FeeOutcome::NoDoctor);
    EXPECT_TRUE(result.changeText.isEmpty());
}

TEST_F(FeeAdjustment, TextThatIsNoNumberPostsNothing) {
    EXPECT_EQ(workspace::adjustFee(row("abc")).outcome, workspace::FeeOutcome::NotANumber);
    // Empty text counts as no change rather than as text that is no number.
    EXPECT_EQ(workspace::adjustFee(row("")).outcome, workspace::FeeOutcome::Unchanged);
}

TEST_F(FeeAdjustment, AUserWithoutTheRightIsRefusedAndNothingIsToBePosted) {
    testkit::UserSpec lookOnly;
    lookOnly.employeeId = QStringLiteral("1002");
    lookOnly.rights = QString();
    logIn(lookOnly);
    const workspace::FeeAdjustment result = workspace::adjustFee(row("1,200"));
    EXPECT_EQ(result.outcome, workspace::FeeOutcome::Unchanged);
    EXPECT_TRUE(result.changeText.isEmpty());
    EXPECT_TRUE(result.amountCell.isEmpty());
    // The refusal is shown, and nothing is filled in for posting.
    EXPECT_EQ(responder.texts(), QStringList{app::notAllowedMessage()});
    // Moving on without a change asks nothing.
    responder.clear();
    EXPECT_EQ(workspace::adjustFee(row("1,500")).outcome, workspace::FeeOutcome::Unchanged);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

} // namespace
