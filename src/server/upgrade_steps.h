#pragma once

#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace server {

// A change to stored data that adding tables and columns cannot express (a rename, a data
// move). Steps run once each, in number order, inside the upgrade's transaction.
struct UpgradeStep {
    int number;
    std::function<void(db::Connection&)> apply;
};

const std::vector<UpgradeStep>& upgradeSteps();

} // namespace server
