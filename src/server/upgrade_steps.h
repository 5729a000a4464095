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

// On the server, the tables of the hospital's schemas ("schema.table"); none in a data folder.
QStringList serverTables(db::Connection& c);

// On the server, each table not among `before` gets the rights the other tables of its schema
// give: a role holds on it every privilege it holds on any of them. Workstations logging in as
// a role the tables were granted to (not their owner) then save into what an upgrade made.
void grantAsTheirSchema(db::Connection& c, const QStringList& before);

// The tables (Database..table) whose rows the steps write themselves: a database new from the
// schema holds these rows before anyone has worked in it.
const QStringList& tablesFilledBySteps();

} // namespace server
