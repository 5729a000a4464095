#include "app/patients.h"

#include "app/session.h"
#include "db/connection.h"
#include "ui/error_boundary.h"

namespace app {

const clsPatients gPatients;

void clsPatients::Update_LogFile(const QString& employeeCode, const QString& remarks) const {
    db::Connection& c = session();
    const auto append = [&] {
        // Read and write under one lock, so a remark appended meanwhile by another workstation
        // is never overwritten.
        auto tx = c.transaction();
        const db::Recordset open = c.query("SELECT Remarks FROM Billing..tbBilling_UserLogin "
                                           "WHERE EmployeeID = ? AND LogOutDate IS NULL "
                                           "ORDER BY LogSequence DESC LIMIT 1",
                                           {employeeCode});
        const QString newRemarks = open.eof() ? QString() : open.text("Remarks") + remarks;
        c.call("Billing..sp_Billing_UpdateLogRemarks", {employeeCode, newRemarks});
        tx.commit();
    };
    // Inside a caller's save the remark is part of it, and so is its failure.
    if (c.inTransaction()) {
        append();
        return;
    }
    // Also written where no handler's guard stands (a window closing): a remark that cannot be
    // written is told, never the end of the program.
    ui::guarded(append);
}

} // namespace app
