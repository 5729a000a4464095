#pragma once

#include <QString>

namespace app {

// The writer of the audit remarks: each remark (ending in ";") is appended to the remarks of
// the user's open row of the session log.
class clsPatients {
public:
    // Appends `remarks` to the employee's latest open row, as is, with no separator. With no
    // open row nothing changes.
    void Update_LogFile(const QString& employeeCode, const QString& remarks) const;
};

// The one writer every window uses.
extern const clsPatients gPatients;

} // namespace app
