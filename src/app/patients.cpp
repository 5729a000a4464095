#include "app/patients.h"

#include "app/session.h"
#include "db/connection.h"
#include "db/db_error.h"

#include <QHash>

namespace app {

const clsPatients gPatients;

namespace {

// By employee, the remarks no write could append yet.
QHash<QString, QString>& unwritten() {
    static QHash<QString, QString> remarks;
    return remarks;
}

} // namespace

void clsPatients::Update_LogFile(const QString& employeeCode, const QString& remarks) const {
    db::Connection& c = session();
    const auto append = [&](const QString& text) {
        // Read and write under one lock, so a remark appended meanwhile by another workstation
        // is never overwritten.
        auto tx = c.transaction();
        const db::Recordset open = c.query("SELECT Remarks FROM Billing..tbBilling_UserLogin "
                                           "WHERE EmployeeID = ? AND LogOutDate IS NULL "
                                           "ORDER BY LogSequence DESC LIMIT 1",
                                           {employeeCode});
        const QString newRemarks = open.eof() ? QString() : open.text("Remarks") + text;
        c.call("Billing..sp_Billing_UpdateLogRemarks", {employeeCode, newRemarks});
        tx.commit();
    };
    // Inside a caller's save the remark is part of it, and so is its failure.
    if (c.inTransaction()) {
        append(remarks);
        return;
    }
    // A remark records a click whose own work tells of the database's trouble, once: it shows
    // no message of its own, and one that cannot be written goes with the next. A cut save's
    // outcome is told by the next save, not swallowed here.
    const QString pending = unwritten().value(employeeCode) + remarks;
    if (c.saveUnsettled()) {
        unwritten().insert(employeeCode, pending);
        return;
    }
    try {
        append(pending);
        unwritten().remove(employeeCode);
    } catch (const db::DbError&) {
        unwritten().insert(employeeCode, pending);
    }
}

} // namespace app
