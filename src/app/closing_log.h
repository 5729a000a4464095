#pragma once

#include <QString>

namespace app {

// How the box names what goes on and whose log the database did not record.
struct LogClosingWords {
    QString goesOn;  // "The program closes"
    QString logOut;  // "this logout"
    QString whose;   // "your"
};

// Writes the session's last remark and closes its row of the log (the current user's, under
// gLogSequence); what the database did not record is told in one box.
void closeTheSessionsLog(const QString& lastRemark, const LogClosingWords& words);

} // namespace app
