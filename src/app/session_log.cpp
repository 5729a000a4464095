/*
 * Opens and closes the user's row in the login log. The open draws the next sequence under a row
 * lock inside a transaction, wrapped in retrySave. The close passes a log-out time only when a
 * valid one is given.
 */
#include "app/session_log.h"

#include "db/connection.h"
#include "db/retry.h"
#include "db/row_lock.h"

namespace app {

int openSessionLog(db::Connection& c, const QString& employeeCode, const QDateTime& loginTime) {
    return db::retrySave(c, [&] {
        auto tx = c.transaction();
        const QString table = QStringLiteral("Billing..tbBilling_UserLogin");
        const auto highest = [&] {
            return c.scalar(QStringLiteral("SELECT MAX(LogSequence) FROM %1").arg(table));
        };
        // The highest row locked first: a second login waits for this one's commit, then
        // reads the row it added.
        db::lockRows(c, table, QStringLiteral("LogSequence"), highest());
        // An empty log gives a null maximum, which toInt turns into 0, so the first row gets
        // sequence 1.
        const int sequence = highest().toInt() + 1;
        c.call("Billing..SP_Billing_UserLogin",
               {sequence, employeeCode, loginRemark(), loginTime, QString()});
        tx.commit();
        return sequence;
    });
}

void closeSessionLog(db::Connection& c, const QString& employeeCode, int sequence,
                     const QDateTime& loggedOut) {
    QVariantList arguments{employeeCode, sequence};
    // Left off when invalid, so the procedure is then called with two arguments only.
    if (loggedOut.isValid())
        arguments << loggedOut;
    c.call(QStringLiteral("Billing..SP_Billing_UserLogin_Update"), arguments);
}

} // namespace app
