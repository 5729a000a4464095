#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace app {

// Reads the first row of Patient_Data..tbHospitalInfo into the settings of the program-wide
// state, with the server's clock as gServerDate. Returns the MTS server name, which only
// start-up uses. Raises StartupError when there is no row or when a column that must hold a
// value is NULL.
QString loadHospitalSettings(db::Connection& connection);

} // namespace app
