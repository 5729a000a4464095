#include "accounts/allocation_store.h"
#include "concurrent_draws.h"
#include "db/connection.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

class AllocationRace : public testkit::DemoFolderTest {};

using accounts::AllocationStore;

// The demo's OR-700102 left 8,000.00 for the patients of account C0002. Two workstations each
// allocate 25.00 from it 200 times at once, to the account's two admissions in turn: 320 are
// posted, the rest refused, and the deposit is spent exactly.
TEST_F(AllocationRace, AllocationsAtOnceNeverSpendMoreThanTheDeposit) {
    std::atomic<int> turn{0};
    const QStringList outcomes =
        testkit::drawConcurrently(folder, 2, testkit::kAttemptsEach, [&](db::Connection& c) {
            const bool first = turn++ % 2 == 0;
            const accounts::AllocationInput input{
                "P",      first ? "260042" : "260043", first ? "H000442" : "H000443",
                "LMHP",   "OR-700102",                 "C0002",
                "25.00",  "0",                         "1001"};
            switch (AllocationStore(c).post(input)) {
            case AllocationStore::Outcome::Posted:
                return QStringLiteral("posted");
            case AllocationStore::Outcome::AboveRemittance:
                return QStringLiteral("refused");
            default:
                return QStringLiteral("other");
            }
        });
    EXPECT_EQ(outcomes.count(QStringLiteral("posted")), 320) << outcomes.join(u' ').toStdString();
    EXPECT_EQ(outcomes.count(QStringLiteral("refused")), 80);
    EXPECT_EQ(AllocationStore(db).remainingRemittance("OR-700102", "P"), base::Money());
    // Each allocation is its company line and its payment on the bill, or neither.
    const db::Recordset sums = db.query(
        "SELECT (SELECT COUNT(*) FROM Billing..tbParsAllocationLedger WHERE DocNum = 'OR-700102' "
        "AND TransCode = 'AI') AS CompanyLines, (SELECT SUM(Amount) FROM "
        "Billing..tbParsAllocationLedger WHERE DocNum = 'OR-700102' AND TransCode = 'AI') AS "
        "Allocated, (SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'OR-700102' "
        "AND RevenueID = 'PY') AS Payments, (SELECT -SUM(Amount) FROM Billing..tbBillDailyBill "
        "WHERE RefNum = 'OR-700102' AND RevenueID = 'PY') AS Paid");
    EXPECT_EQ(sums.integer("CompanyLines"), 320);
    EXPECT_EQ(sums.money("Allocated"), base::Money::fromDouble(8000));
    EXPECT_EQ(sums.integer("Payments"), 320);
    EXPECT_EQ(sums.money("Paid"), base::Money::fromDouble(8000));
}

} // namespace
