/*
 * Updates the revenue code table in three steps, and their order matters: the last step sets 'N'
 * only where WithItems is still empty, after the listed codes got 'Y'.
 */
#include "server/demo/demo_revenue_kinds.h"

#include "db/connection.h"

namespace server::demo {

void revenueItemKinds(db::Connection& c) {
    c.execute("UPDATE Build_File..tbCoRevenueCode SET ItemName = COALESCE(ItemName, Description), "
              "billingactive = 'Y' WHERE RevenueID = 'CS'");
    c.execute("UPDATE Build_File..tbCoRevenueCode SET WithItems = 'Y' "
              "WHERE RevenueID IN ('PH', 'OP', 'MS', 'CS')");
    c.execute("UPDATE Build_File..tbCoRevenueCode SET WithItems = 'N' "
              "WHERE COALESCE(WithItems, '') = ''");
}

} // namespace server::demo
