/*
 * Files a nurse's CBC request for visit 000531B and posts no charge line for it.
 */
#include "server/demo/visit_billing_demo.h"

#include "db/connection.h"

namespace server::demo {

void visitBillingDemo(db::Connection& c) {
    c.execute("INSERT INTO Station..tbNurseCommunicationFile (IDNum, RevenueID, ItemID, Quantity, "
              "RequestDate) VALUES ('000531B', 'LB', 'CBC', 1, '2026-12-12 09:00:00')");
}

} // namespace server::demo
