// A window opened from a workspace that posts money leaves the workspace showing the new balance.
#include "accounts/frmRefundVoucher.h"
#include "demo_program.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using server::demo::DemoGeneration;

class BillRefresh : public DemoProgram, public ::testing::WithParamInterface<DemoGeneration> {};

// 260041 was paid 1,250.00 more than its bill: F11's voucher refunds it, and the summary the
// clerk is looking at shows the bill settled as soon as the voucher is saved.
TEST_P(BillRefresh, ASavedRefundVoucherLeavesTheSummaryAtTheNewBalance) {
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    QWidget* workspace = openWorkspace(true, "260041", "H000441");
    ASSERT_TRUE(workspace);
    QLineEdit* due = child<QLineEdit>(workspace, "txtTotalHospbill");
    ASSERT_EQ(due->text(), "-1,250.00");
    child<QAction>(workspace, "mnuRefundVoucher")->trigger();
    QPointer<accounts::frmRefundVoucher> voucher =
        accounts::frmRefundVoucher::sharedInstance(nullptr);
    ASSERT_TRUE(voucher->isVisible());
    voucher->cmdNew->click();
    voucher->optRefundType[0]->click();
    voucher->cmdIssue->click();
    ASSERT_TRUE(responder.texts().contains("Data was successfully saved."))
        << responder.texts().join(" | ").toStdString();
    EXPECT_EQ(due->text(), "0.00");
}

INSTANTIATE_TEST_SUITE_P(Generations, BillRefresh,
                         ::testing::Values(DemoGeneration::First, DemoGeneration::Second),
                         [](const ::testing::TestParamInfo<DemoGeneration>& info) {
                             return info.param == DemoGeneration::First ? "First" : "Second";
                         });

} // namespace
