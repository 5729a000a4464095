#include "app/session_log.h"

#include "db/connection.h"

namespace app {

int openSessionLog(db::Connection& c, const QString& employeeCode, const QDateTime& loginTime) {
    auto tx = c.transaction();
    const int sequence =
        c.scalar("SELECT COALESCE(MAX(LogSequence), 0) + 1 FROM Billing..tbBilling_UserLogin")
            .toInt();
    c.call("Billing..SP_Billing_UserLogin",
           {sequence, employeeCode, loginRemark(), loginTime, QString()});
    tx.commit();
    return sequence;
}

} // namespace app
