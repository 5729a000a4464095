#include "data_folder.h"
#include "server/demo/demo_data.h"
#include "workspace/charge_rules.h"

namespace {

using namespace workspace;
using testkit::DatabaseTest;

// Charge entry on the demo hospital's own codes takes the roads a clerk meets under
// scripts/run: an exam locks its room-class price and goes on to the quantity, a doctor's fee
// looks up the doctor's bill, an itemised code takes a typed item and price.
TEST_F(DatabaseTest, DemoCodesTakeTheirChargeEntryRoads) {
    server::demo::fillDemoData(db);
    const auto code = [this](const char* revenueId) {
        return db.call("BILLING..sp_BILLING_SearchRevenue", {"1", revenueId});
    };
    for (const char* exam : {"XR", "LB", "US", "CT", "AU", "PT", "NU", "PA", "HS", "EL"}) {
        SCOPED_TRACE(exam);
        const db::Recordset c = code(exam);
        ASSERT_FALSE(c.eof());
        const DeptCodeRule rule = deptCodeRule(c.text("WithItems"), c.text("DrCr"), exam, "DEMO");
        EXPECT_EQ(rule.lockPrice, std::optional(true));
        EXPECT_EQ(rule.lockItemCode, std::optional(false));
        const DocNumRule next = docNumRule(c.text("WithItems"), exam, exam);
        EXPECT_EQ(next.lockPrice, std::optional(true));
        EXPECT_EQ(next.nextColumn, std::optional(int(colQuantity)));
    }
    const db::Recordset fee = code("MD");
    EXPECT_EQ(deptCodeRule(fee.text("WithItems"), fee.text("DrCr"), "MD", "DEMO").lockItemCode,
              std::optional(false));
    EXPECT_EQ(docNumRule(fee.text("WithItems"), "MD", "MD").nextColumn, std::nullopt);
    for (const char* itemised : {"PH", "CS", "MS", "OP"}) {
        SCOPED_TRACE(itemised);
        const db::Recordset c = code(itemised);
        const DeptCodeRule rule =
            deptCodeRule(c.text("WithItems"), c.text("DrCr"), itemised, "DEMO");
        EXPECT_EQ(rule.lockPrice, std::optional(false));
        EXPECT_EQ(rule.lockItemCode, std::optional(false));
    }
    // A room charge takes no item: it goes to the document number.
    const db::Recordset room = code("RB");
    EXPECT_EQ(deptCodeRule(room.text("WithItems"), room.text("DrCr"), "RB", "DEMO").nextColumn,
              int(colDocNum));
}

} // namespace
