#include "accounts/refund_store.h"
#include "concurrent_draws.h"
#include "db/connection.h"
#include "server/procedures/bill_figures.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class RefundRace : public testkit::DemoFolderTest {};

using accounts::RefundStore;
using accounts::RefundVoucher;

// The demo's 260041 was paid 1,250.00 more than its bill. Two workstations each try 200
// refunds of 5.00 at once: 250 are issued, every later one is refused with nothing left.
TEST_F(RefundRace, RefundsAtOnceNeverPayOutPastTheExcess) {
    const QStringList outcomes =
        testkit::drawConcurrently(folder, 2, testkit::kAttemptsEach, [](db::Connection& c) {
            RefundStore store(c);
            RefundVoucher v{"NEW",     "260041", "H000441", 5,      "A",   "",
                            "H000441", 0,        "LORNA",   "SELF", "1001"};
            const auto outcome =
                store.issue(v, {"H000441", 0, "", false, "1001"}, [&](const RefundVoucher& s) {
                    store.saveVoucher(s);
                    return true;
                });
            if (outcome == RefundStore::Outcome::Issued)
                return v.number;
            return QStringLiteral("refused, left ") + store.left().toString();
        });
    const QStringList issued = outcomes.filter(QRegularExpression(QStringLiteral("^\\d+B$")));
    EXPECT_EQ(issued.size(), 250) << outcomes.join(u' ').toStdString();
    EXPECT_EQ(outcomes.count(QStringLiteral("refused, left 0.00")), 150);
    EXPECT_EQ(testkit::repeated(issued), "");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillRefundVoucher").toInt(), 250);
    EXPECT_EQ(db.scalar("SELECT SUM(RefundAmount) FROM Billing..tbBillRefundVoucher").toDouble(),
              1250);
    // Every voucher posted its lines: the bill stands at zero, none left half-saved.
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT V.VoucherNum) FROM Billing..tbBillRefundVoucher V "
                        "JOIN Billing..tbBillDailyBill L ON L.RefNum = V.VoucherNum")
                  .toInt(),
              250);
    EXPECT_EQ(server::bill::figures(db, "260041").balance(), base::Money());
    EXPECT_EQ(RefundStore(db).refundable("260041", "A", ""), base::Money());
}

} // namespace
