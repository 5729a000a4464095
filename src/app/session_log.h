#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace app {

// The remark a session's row of the log starts with; later remarks follow it directly.
inline QString loginRemark() {
    return QStringLiteral("LogIn (BILLING):");
}

// Opens the user's row of Billing..tbBilling_UserLogin under the next log sequence (1 for an
// empty log). The sequence is drawn and the row written in one transaction, so two
// workstations logging in at once never share a number. Returns the sequence.
int openSessionLog(db::Connection& connection, const QString& employeeCode,
                   const QDateTime& loginTime);

// Closes the user's row of that sequence, if it is still open: its log-out date is `loggedOut`,
// else the server's now.
void closeSessionLog(db::Connection& connection, const QString& employeeCode, int sequence,
                     const QDateTime& loggedOut = {});

} // namespace app
