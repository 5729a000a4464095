#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

void registerUserAccess(db::ProcedureRegistry& registry) {
    // (user ID, enciphered access code) the user's names when the code is the user's own.
    registry.add(QStringLiteral("Billing..spBilling_CheckUserAccess"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT LastName, FirstName, MiddleName "
                                    "FROM Billing..tbBilling_Users "
                                    "WHERE EmployeeID = ? AND AccessCode = ?",
                                    {a.value(0), a.value(1)});
                 });
}

} // namespace server
