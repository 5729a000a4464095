/*
 * Checks the out-patient totals and how guarantor rows are spread over six visit slots. A
 * parameter table passes the list boxes' texts through computeSummaryTotals and checks the
 * hospital bill, the amount due and primaryRemainder. The VisitSlotArrays tests build rows with
 * row() and check loadSlotArrays. In these tests slot 3 holds the primary, other payers fill slots
 * 0, 1, 2, 4 and 5, amounts of payers past the slots add up in LaterPayersAmount, and slots naming
 * a company are cleared on a reload.
 */
#include "workspace/summary_totals.h"
#include "workspace/visit_slots.h"

#include <gtest/gtest.h>

namespace {

// The out-patient page's totals as its window shows them: the lists' boxes in, AMOUNT DUE
// and the primary slot's remainder out.
struct VisitTotalsCase {
    const char* name;
    const char* amountCharges;
    const char* phicCharges;
    const char* excessCharges;
    const char* payments;
    const char* excessPF;
    double slot0, slot5;
    const char* hospBill;
    const char* totalDue;
    double primary;
};

class VisitTotals : public ::testing::TestWithParam<VisitTotalsCase> {};

TEST_P(VisitTotals, AmountDueAndThePrimaryShare) {
    const VisitTotalsCase& c = GetParam();
    workspace::VisitState state;
    // Only slots 0 and 5 hold other payers' shares, which come off the amount due.
    state.SlotAmount[0] = c.slot0;
    state.SlotAmount[5] = c.slot5;
    // The texts are passed as the boxes show them, while the fee excess is read to two decimals.
    // The last member is left empty.
    const workspace::SummaryTotals totals = workspace::computeSummaryTotals(
        {c.amountCharges,
         c.phicCharges,
         c.excessCharges,
         c.payments,
         workspace::readTwoDecimals(QString::fromLatin1(c.excessPF)),
         {}});
    EXPECT_EQ(totals.totalCharges, c.amountCharges);
    EXPECT_EQ(totals.totalMedicare, c.phicCharges);
    EXPECT_EQ(totals.totalHospBill, c.hospBill);
    EXPECT_EQ(totals.totalDue, c.totalDue);
    EXPECT_DOUBLE_EQ(workspace::primaryRemainder(totals.totalDue, state), c.primary);
}

// The first row's list boxes are what the charge list shows of (5000, 1000, 4000),
// (1500.255, 0, 1500.255) once the zero-excess department (2000, 2000, 0) is left out.
INSTANTIATE_TEST_SUITE_P(
    Table, VisitTotals,
    ::testing::Values(VisitTotalsCase{"ChargesFeesAndTwoOtherSlots", "6,500.26", "1,000.00",
                                      "5,500.26", "2,500.00", "1,234.50", 300, 200, "3,000.26",
                                      "4,234.76", 3734.76},
                      VisitTotalsCase{"PaymentsAboveTheCharges", "0.00", "0.00", "0.00", "500.00",
                                      "0.00", 0, 0, "-500.00", "-500.00", -500},
                      VisitTotalsCase{"GroupedBoxesReadWhole", "1,234.50", "0.00", "1,234.50",
                                      "0.00", "1,000.00", 0, 0, "1,234.50", "2,234.50", 2234.5}),
    [](const auto& info) { return std::string(info.param.name); });

// The amount defaults to a null QVariant and the company to empty.
workspace::GuarantorRow row(bool primary, const char* account, QVariant amount = {},
                            const char* company = "") {
    workspace::GuarantorRow r;
    r.isPrimary = primary;
    r.accountNum = QString::fromLatin1(account);
    r.amount = amount;
    r.company = QString::fromLatin1(company);
    return r;
}

TEST(VisitSlotArrays, FurtherGuarantorsSkipThePrimarySlotAndTheSixthIsDropped) {
    workspace::VisitState state;
    // The non-primary payers A, B and C fill slots 0–2, D skips the primary's slot 3 and goes to
    // 4, and slot 5 stays empty.
    workspace::loadSlotArrays(
        {row(false, "A"), row(false, "B"), row(false, "C"), row(true, "P"), row(false, "D")},
        state);
    EXPECT_EQ(state.SlotAccountNum, (std::array<QString, 6>{"A", "B", "C", "P", "D", ""}));

    workspace::VisitState six;
    workspace::loadSlotArrays({row(false, "1"), row(false, "2"), row(false, "3"), row(false, "4"),
                               row(false, "5"), row(false, "6"), row(true, "P")},
                              six);
    // Six non-primary payers leave no room for the sixth.
    EXPECT_EQ(six.SlotAccountNum, (std::array<QString, 6>{"1", "2", "3", "P", "4", "5"}));
}

// A bill split among seven companies: the sixth and seventh have no slot, yet come off the
// primary share with the others, each as the two decimals it shows.
TEST(VisitSlotArrays, ThePayersPastTheSlotsComeOffThePrimaryShare) {
    workspace::VisitState state;
    workspace::loadSlotArrays({row(true, "P"), row(false, "1", 10), row(false, "2", 20),
                               row(false, "3", 30), row(false, "4", 40), row(false, "5", 50),
                               row(false, "6", 60.004), row(false, "7", 70)},
                              state);
    EXPECT_EQ(state.SlotAccountNum, (std::array<QString, 6>{"1", "2", "3", "P", "4", "5"}));
    // Payers 6 and 7 count as 60.00 + 70 = 130.
    EXPECT_DOUBLE_EQ(state.LaterPayersAmount, 130);
    // 1000 − (10+20+30+40+50) − 130 = 720.
    EXPECT_DOUBLE_EQ(workspace::primaryRemainder("1,000.00", state), 720);

    // A reload with fewer payers resets the sum to 0.
    workspace::loadSlotArrays({row(false, "1", 10)}, state);
    EXPECT_EQ(state.LaterPayersAmount, 0);
}

TEST(VisitSlotArrays, ALaterPrimaryWins) {
    workspace::VisitState state;
    // A second primary overwrites slot 3.
    workspace::loadSlotArrays({row(true, "P1"), row(true, "P2")}, state);
    EXPECT_EQ(state.SlotAccountNum[3], "P2");
}

TEST(VisitSlotArrays, OnlySlotsNamingACompanyAreClearedAndNullAmountsLeaveTheSlot) {
    workspace::VisitState state;
    state.SlotCompany[0] = "ACME";
    state.SlotAccountNum[0] = "A1";
    state.SlotAmount[0] = 500;
    state.SlotAccountNum[1] = "X";
    state.SlotAmount[1] = 100;
    // An empty reload clears slot 0, which names ACME, but leaves slot 1, which names no company.
    workspace::loadSlotArrays({}, state);
    EXPECT_EQ(state.SlotAccountNum[0], "");
    EXPECT_EQ(state.SlotAmount[0], 0);
    EXPECT_EQ(state.SlotAccountNum[1], "X");
    EXPECT_EQ(state.SlotAmount[1], 100);

    // B1's null amount leaves slot 0's cleared 0 while its company is set. B2's 1234.567 is stored
    // as 1234.57.
    workspace::loadSlotArrays({row(false, "B1", {}, "BETA"), row(false, "B2", 1234.567)}, state);
    EXPECT_EQ(state.SlotAmount[0], 0);
    EXPECT_EQ(state.SlotCompany[0], "BETA");
    EXPECT_DOUBLE_EQ(state.SlotAmount[1], 1234.57);
}

// A reload keeps slot 3's amount only while it names no company; the statement page computes
// the primary share afresh after it.
TEST(VisitSlotArrays, ThePrimaryAmountOnAReload) {
    workspace::VisitState own;
    own.SlotAmount[3] = 1500;
    workspace::loadSlotArrays({row(true, "H001")}, own);
    // A primary that names no company keeps the 1500.
    EXPECT_EQ(own.SlotAmount[3], 1500);

    workspace::VisitState company;
    company.SlotAmount[3] = 1500;
    workspace::loadSlotArrays({row(true, "C1", {}, "HMO A")}, company);
    company.SlotAmount[3] = 1500; // the share shown before the reload
    workspace::loadSlotArrays({row(true, "C1", {}, "HMO A")}, company);
    // Once slot 3 names a company, the reload zeroes its earlier share.
    EXPECT_EQ(company.SlotAmount[3], 0);

    workspace::VisitState stored;
    workspace::loadSlotArrays({row(true, "C1", 800, "HMO A")}, stored);
    // A stored amount is taken as it is.
    EXPECT_EQ(stored.SlotAmount[3], 800);
}

} // namespace
