#include "concurrent_draws.h"
#include "db/connection.h"
#include "workspace/loyalty_redemption.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

class RedemptionRace : public testkit::DemoFolderTest {};

using base::Money;

// The demo's 260002 carries a card redemption of 500.00 (slip CS0000060); nineteen more of
// 25.00 are added. Two workstations try 200 take-backs each at once, over the twenty in turn:
// each is taken back once, and the card and the bill end where they were before any.
TEST_F(RedemptionRace, ARedemptionIsTakenBackOnceWhateverTheWorkstations) {
    QList<workspace::LoyaltyPrompts::Posted> redemptions{{"", "CS0000060", Money::fromDouble(-500)}};
    for (int i = 1; i < 20; ++i) {
        const QString slip = QStringLiteral("CSR%1").arg(i, 4, 10, QLatin1Char('0'));
        db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                   "RefNum, TransDate, Quantity, Amount, DrCr, RoomID, UserID) VALUES ('260002', "
                   "'H000102', 'VR', '', ?, '2026-12-11 12:00:00', 1, -25, 'C', '301', '1001')",
                   {slip});
        db.execute("INSERT INTO Billing..CardTransaction (CardNumber, Points, HospNum, IDNum, "
                   "UserID, TransDate) VALUES ('H000102', -25, 'H000102', '260002', '1001', "
                   "'2026-12-11 12:00:00')");
        redemptions << workspace::LoyaltyPrompts::Posted{"", slip, Money::fromDouble(-25)};
    }
    const auto cardPoints = [this] {
        return Money::fromVariant(db.scalar(
            "SELECT SUM(Points) FROM Billing..CardTransaction WHERE CardNumber = 'H000102'"));
    };
    const Money pointsBefore = cardPoints();
    const workspace::LoyaltySettings settings = workspace::inPatientLoyalty();
    const workspace::LoyaltyAccount account{"260002", "H000102", "301", "1001"};
    std::atomic<int> turn{0};
    const QStringList outcomes =
        testkit::drawConcurrently(folder, 2, testkit::kAttemptsEach, [&](db::Connection& c) {
            const auto& posted = redemptions[turn++ % redemptions.size()];
            return workspace::takeBackRedemption(c, "VR", posted, account, settings)
                       ? QStringLiteral("taken back ") + posted.refnum
                       : QStringLiteral("refused");
        });
    EXPECT_EQ(outcomes.count(QStringLiteral("refused")), 380) << outcomes.join(u' ').toStdString();
    const QStringList takenBack = outcomes.filter(QStringLiteral("taken back"));
    EXPECT_EQ(takenBack.size(), 20);
    EXPECT_EQ(testkit::repeated(takenBack), "");
    EXPECT_EQ(cardPoints(), pointsBefore + Money::fromDouble(500 + 19 * 25));
    // Every reversal wrote its line and its points, or neither: the credits net to nothing.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill "
                                           "WHERE IDNum = '260002' AND RevenueID = 'VR'")),
              Money());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..CardTransaction WHERE IDNum = '260002' "
                        "AND Points > 0")
                  .toInt(),
              20);
}

} // namespace
