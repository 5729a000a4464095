/*
 * Tests three rules that need no workspace or database: the HBPS Print/Revoke state from the order
 * status and billing date, the amounts the payment request page shows, and the VIP label's colour
 * cycle.
 */
#include "app/vip_indicator.h"
#include "inpatient/hbps_page.h"
#include "inpatient/payment_request_page.h"

#include <gtest/gtest.h>

namespace {

using inpatient::PrintRevokeButtons;

// Any billing date other than an empty one disables both buttons, including a single blank. With
// an empty date, P enables them; R, S, F and an empty status disable them; and X, lower-case p or
// a null status leave them as they are.
TEST(HbpsButtons, FollowTheOrderStatusAndTheBillingDate) {
    const QVariant null;
    struct Case {
        QVariant status;
        const char* billingDate;
        PrintRevokeButtons expected;
    } cases[] = {
        {QStringLiteral("P"), "", PrintRevokeButtons::Enable},
        {QStringLiteral("P"), "12/05/2026", PrintRevokeButtons::Disable},
        {QStringLiteral("R"), "", PrintRevokeButtons::Disable},
        {QStringLiteral("S"), "", PrintRevokeButtons::Disable},
        {QStringLiteral("F"), "", PrintRevokeButtons::Disable},
        {QString(""), "", PrintRevokeButtons::Disable},
        {QStringLiteral("X"), "", PrintRevokeButtons::Leave},
        {QStringLiteral("p"), "", PrintRevokeButtons::Leave},
        {null, "", PrintRevokeButtons::Leave},
        {null, " ", PrintRevokeButtons::Disable},
        {QStringLiteral("X"), "12/05/2026", PrintRevokeButtons::Disable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inpatient::printRevokeButtons(c.status, QString::fromLatin1(c.billingDate)),
                  c.expected)
            << c.status.toString().toStdString() << " / '" << c.billingDate << "'";
}

// Net Hospital and For Deposit are the shown bill less payments plus the shown fee: what the
// letter prints as due.
TEST(PaymentRequestAmounts, BillLessPaymentsAndBillWithFees) {
    // From a bill of 500, a fee of 200 and payments of 300, the hospital bill is 500 − 300 =
    // 200.00, and the net and the amount for deposit are 200 + 200 = 400.00.
    const inpatient::PaymentRequestAmounts shown = inpatient::paymentRequestAmounts(500, 200, 300);
    EXPECT_EQ(shown.hospitalBill, QStringLiteral("200.00"));
    EXPECT_EQ(shown.medicalFee, QStringLiteral("200.00"));
    EXPECT_EQ(shown.deposit, QStringLiteral("300.00"));
    EXPECT_EQ(shown.netHospital, QStringLiteral("400.00"));
    EXPECT_EQ(shown.forDeposit, QStringLiteral("400.00"));

    // 0.1 less 0.1 shows as 0.00, without a sign.
    const inpatient::PaymentRequestAmounts paid = inpatient::paymentRequestAmounts(0.1, 0, 0.1);
    EXPECT_EQ(paid.hospitalBill, QStringLiteral("0.00"));
    const inpatient::PaymentRequestAmounts overpaid =
        inpatient::paymentRequestAmounts(1234.565, 0, 2000);
    // 1234.565 − 2000 = −765.435, which shows as −765.44.
    EXPECT_EQ(overpaid.hospitalBill, QStringLiteral("-765.44"));
    EXPECT_EQ(overpaid.netHospital, QStringLiteral("-765.44"));
    const inpatient::PaymentRequestAmounts large =
        inpatient::paymentRequestAmounts(1234567.125, 19000.005, 4500);
    EXPECT_EQ(large.hospitalBill, QStringLiteral("1,230,067.13"));
    EXPECT_EQ(large.medicalFee, QStringLiteral("19,000.01"));
    // The net is the sum of the two shown amounts, 1,230,067.13 + 19,000.01 = 1,249,067.14, not
    // the rounded raw sum 1,249,067.13.
    EXPECT_EQ(large.netHospital, QStringLiteral("1,249,067.14"));
}

TEST(VipBlink, CyclesThroughFourReds) {
    // The colour steps 12632319 → 255 → 192 → 128 and back to 12632319. Any value outside the
    // cycle restarts it at 12632319.
    EXPECT_EQ(app::nextVipColour(12632319), 255);
    EXPECT_EQ(app::nextVipColour(255), 192);
    EXPECT_EQ(app::nextVipColour(192), 128);
    EXPECT_EQ(app::nextVipColour(128), 12632319);
    for (int other : {0, 1, 12632318, 0xFFFFFF, 16777215})
        EXPECT_EQ(app::nextVipColour(other), 12632319) << other;
}

} // namespace
