#include "server/upgrade_steps.h"

namespace server {

const std::vector<UpgradeStep>& upgradeSteps() {
    // Step 1 marks the first schema; later steps append here, never change.
    static const std::vector<UpgradeStep> steps{
        {1, [](db::Connection&) {}},
    };
    return steps;
}

} // namespace server
