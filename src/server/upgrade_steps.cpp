#include "server/upgrade_steps.h"

#include "db/connection.h"

namespace server {

const std::vector<UpgradeStep>& upgradeSteps() {
    // Step 1 marks the first schema; later steps append here, never change.
    static const std::vector<UpgradeStep> steps{
        {1, [](db::Connection&) {}},
        // The nursing stations' pending requests live under the name the other modules use;
        // the names are searched through their folded index now.
        {2,
         [](db::Connection& c) {
             c.execute("DROP INDEX IF EXISTS Patient_Data.ixMasterLastNameNoCase");
             if (!c.tableExists(QStringLiteral("Station"), QStringLiteral("tbNurseRequest")))
                 return;
             c.execute("INSERT INTO Station..tbNurseCommunicationFile (RequestID, IDNum, "
                       "RevenueID, ItemID, Quantity, RequestDate, Status) SELECT RequestID, "
                       "IDNum, RevenueID, ItemID, Quantity, RequestDate, Status "
                       "FROM Station..tbNurseRequest");
             c.execute("DROP TABLE Station..tbNurseRequest");
         }},
    };
    return steps;
}

} // namespace server
