#include "base/dates.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

void registerSessionLog(db::ProcedureRegistry& registry) {
    // (log sequence, employee code, remark, login time, unused) opens the user's session row;
    // the row stays open (no log-out date) until the program closes it.
    registry.add(QStringLiteral("Billing..SP_Billing_UserLogin"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, "
                               "EmployeeID, LoginDate, Remarks, LogOutDate) "
                               "VALUES (?, ?, ?, ?, NULL)",
                               {a.value(0), a.value(1), a.value(3), a.value(2)});
                     return db::Recordset();
                 });
    // (employee code, remark, log sequence) appends the remark to the remarks of the session's
    // own row, which the server does without handing the row's remarks to and fro. Another
    // session of the same user keeps its row; a row closed or not the employee's changes not.
    registry.add(QStringLiteral("Billing..sp_Billing_AppendLogRemarks"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("UPDATE Billing..tbBilling_UserLogin "
                               "SET Remarks = COALESCE(Remarks, '') || ? "
                               "WHERE LogSequence = ? AND EmployeeID = ? AND LogOutDate IS NULL",
                               {a.value(1), a.value(2), a.value(0)});
                     return db::Recordset();
                 });
    // (employee code, log sequence[, log-out time]) closes the session's own row, if it is still
    // open: its log-out date is that time (a row written after its user left), else now.
    registry.add(QStringLiteral("Billing..SP_Billing_UserLogin_Update"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QVariant loggedOut =
                         a.size() > 2 ? a.value(2) : QVariant(base::sqlDateTime(c.serverNow()));
                     c.execute("UPDATE Billing..tbBilling_UserLogin SET LogOutDate = ? "
                               "WHERE LogSequence = ? AND EmployeeID = ? AND LogOutDate IS NULL",
                               {loggedOut, a.value(1), a.value(0)});
                     return db::Recordset();
                 });
}

} // namespace server
