/*
 * Saves how admission 260003's doctors' fees are split: D003's 8,000 goes to C0002 and D001's
 * 2,000 to C0001, both under primary account H000103. These are the fee shares of that admission's
 * two companies in demo_data's multiple-company master, and tbparsmaster marks the admission as
 * split.
 */
#include "server/demo/account_partition_demo.h"

#include "db/connection.h"

namespace server::demo {

void accountPartitionDemo(db::Connection& c) {
    c.execute("INSERT INTO Billing..tbParsAccountProfFees (IDNum, DoctorID, AccountNum, "
              "PrimaryAccount, Amount, EmployeeCode) VALUES "
              "('260003', 'D003', 'C0002', 'H000103', 8000, '1001'), "
              "('260003', 'D001', 'C0001', 'H000103', 2000, '1001')");
    c.execute("INSERT INTO Billing..tbparsmaster (IDNum, isMultiple) VALUES ('260003', 1)");
}

} // namespace server::demo
