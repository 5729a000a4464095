/*
 * Tests the control number drawn by sp_BILLING_GetNewControlNum: it starts at 1 and creates its
 * counter row, 200 concurrent draws are distinct and leave 201 next, and a rolled-back draw is
 * given back.
 */
#include "concurrent_draws.h"
#include "data_folder.h"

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
    const QStringList drawn = testkit::drawConcurrently(
        folder, 2, 100, [](db::Connection& c) { return QString::number(drawControlNumber(c)); });
    EXPECT_EQ(drawn.size(), 200);
    EXPECT_EQ(testkit::repeated(drawn), "");
    EXPECT_EQ(drawControlNumber(db), 201);
}

TEST_F(DatabaseTest, ARolledBackSaveGivesItsNumberBack) {
    {
        // Leaving this scope unsaved rolls the draw back.
        auto tx = db.transaction();
        EXPECT_EQ(drawControlNumber(db), 1);
    }
    EXPECT_EQ(drawControlNumber(db), 1);
}

} // namespace
