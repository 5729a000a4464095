#include "base/password_hash.h"
#include "db/connection.h"
#include "server/demo/demo_data.h"

namespace server::demo {

// A cashier: the second user-settings window searches the cashiers' department only.
void userSettingsDemo(db::Connection& c) {
    c.execute("INSERT INTO Billing..tbBilling_Users (EmployeeID, LastName, FirstName, MiddleName, "
              "EmployeeName, Position, DepartmentCode, UserRights, PasswordHash) "
              "VALUES ('2001', 'SORIANO', 'LIZA', 'T', 'LIZA T. SORIANO', 'CASHIER', '47', '', ?)",
              {base::hashPassword(QStringLiteral("billing"))});
}

} // namespace server::demo
