#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace app {

// The thirteen switch columns of Billing..tbHospitalInfo, in the order they are created.
const QStringList& featureSwitchColumns();

// Adds each switch column the table lacks, as nullable varchar(10); existing ones are left.
void addMissingSwitchColumns(db::Connection& connection);

// Reads every row of Billing..tbHospitalInfo into the switches; the last row wins, NULL reads
// as 0 and no row leaves every switch 0. Raises StartupError when a value is not a 16-bit
// whole number.
void loadFeatureSwitches(db::Connection& connection);

} // namespace app
