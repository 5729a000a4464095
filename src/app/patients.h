#pragma once

#include <QString>

namespace app {

// The writer of the audit remarks: each remark (ending in ";") is appended to the remarks of
// the session's own row of the log (gLogSequence), while it is open.
class clsPatients {
public:
    // Appends `remarks` to the session's row of the employee, as is, with no separator. With
    // that row closed nothing changes.
    void Update_LogFile(const QString& employeeCode, const QString& remarks) const;
    // At the program's close: appends the remarks not written so far with `remarks`, waiting
    // for another workstation's save if need be. Whether they were written; either way none is
    // kept after.
    bool Close_LogFile(const QString& employeeCode, const QString& remarks) const;
};

// The one writer every window uses.
extern const clsPatients gPatients;

} // namespace app
