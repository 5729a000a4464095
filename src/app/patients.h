#pragma once

#include <QDateTime>
#include <QString>

namespace app {

// The writer of the audit remarks: each remark (ending in ";") is appended to the remarks of
// the session's own row of the log (gLogSequence), while it is open. What a write could not
// record is kept with its row and goes with the next write: remarks, and the close of a row
// handed over at a stand-by, which comes after them (a closed row takes no remarks).
class clsPatients {
public:
    // Appends `remarks` to the session's row of the employee, as is, with no separator. With
    // that row closed nothing changes.
    void Update_LogFile(const QString& employeeCode, const QString& remarks) const;
    // At the program's close: appends the remarks not written so far with `remarks`, waiting
    // for another workstation's save if need be. Whether they were written; either way none is
    // kept after.
    bool Close_LogFile(const QString& employeeCode, const QString& remarks) const;
    // At a stand-by's log-in as another user at `leftAt`: appends the remarks not written so far
    // with `remarks` and closes the session's row, waiting for another workstation's save if
    // need be. Whether it was done; what was not is kept for the next write, the row's log-out
    // still at `leftAt`.
    bool HandOver_LogFile(const QString& employeeCode, const QString& remarks,
                          const QDateTime& leftAt) const;
};

// The one writer every window uses.
extern const clsPatients gPatients;

} // namespace app
