#include "data_folder.h"

#include <set>

namespace {

using testkit::DatabaseTest;

int drawControlNumber(db::Connection& c) {
    return c.call("Billing..sp_BILLING_GetNewControlNum").integer("ControlNum");
}

TEST_F(DatabaseTest, ControlNumberStartsAtOneWithoutACounterRow) {
    EXPECT_EQ(drawControlNumber(db), 1);
    EXPECT_EQ(drawControlNumber(db), 2);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber").toInt(), 1);
}

TEST_F(DatabaseTest, TwoWorkstationsNeverDrawTheSameNumber) {
    auto other = folder.openAnother();
    std::set<int> drawn;
    for (int i = 0; i < 25; ++i) {
        drawn.insert(drawControlNumber(db));
        drawn.insert(drawControlNumber(*other));
    }
    EXPECT_EQ(drawn.size(), 50u);
    EXPECT_EQ(*drawn.rbegin(), 50);
}

TEST_F(DatabaseTest, ARolledBackSaveGivesItsNumberBack) {
    {
        auto tx = db.transaction();
        EXPECT_EQ(drawControlNumber(db), 1);
    }
    EXPECT_EQ(drawControlNumber(db), 1);
}

} // namespace
