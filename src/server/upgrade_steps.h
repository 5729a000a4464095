#pragma once

#include <QStringList>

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

// The tables (Database..table) whose rows the steps write themselves: a database new from the
// schema holds these rows before anyone has worked in it.
const QStringList& tablesFilledBySteps();

} // namespace server
