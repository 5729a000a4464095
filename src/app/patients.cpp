#include "app/patients.h"

#include "app/program_state.h"
#include "app/session.h"
#include "db/connection.h"
#include "db/db_error.h"

#include <QHash>
#include <QScopeGuard>

namespace app {

const clsPatients gPatients;

namespace {

// By employee, the remarks no write could append yet.
QHash<QString, QString>& unwritten() {
    static QHash<QString, QString> remarks;
    return remarks;
}

void append(db::Connection& c, const QString& employeeCode, const QString& remarks) {
    c.call(QStringLiteral("Billing..sp_Billing_AppendLogRemarks"),
           {employeeCode, remarks, gLogSequence});
}

// By employee, how many of the remarks kept went out in the last write that failed: those a
// COMMIT left unanswered may be stored after all.
QHash<QString, qsizetype>& lastTried() {
    static QHash<QString, qsizetype> lengths;
    return lengths;
}

// Writes the employee's remarks not written yet with `remarks` in a transaction of their own;
// what could not be written, whatever failed, is kept for the next. Whether they were written;
// a failure not the database's (what a statement's wait ran) is thrown on once they are kept.
bool write(const QString& employeeCode, const QString& remarks, db::Writing how) {
    db::Connection& c = session();
    QString pending = unwritten().value(employeeCode) + remarks;
    try {
        if (c.cutRemarkStored().value_or(false))
            pending.remove(0, lastTried().value(employeeCode));
        lastTried().insert(employeeCode, pending.size());
        auto tx = c.transaction(how);
        append(c, employeeCode, pending);
        tx.commit();
        unwritten().remove(employeeCode);
        lastTried().remove(employeeCode);
        return true;
    } catch (const db::DbError&) {
        unwritten().insert(employeeCode, pending);
        return false;
    } catch (...) {
        unwritten().insert(employeeCode, pending);
        throw;
    }
}

} // namespace

void clsPatients::Update_LogFile(const QString& employeeCode, const QString& remarks) const {
    db::Connection& c = session();
    // Inside a caller's save the remark is part of it, and so is its failure.
    if (c.inTransaction()) {
        append(c, employeeCode, remarks);
        return;
    }
    // A remark records a click whose own work tells of the database's trouble, once: it shows
    // no message of its own, and one that cannot be written goes with the next. It waits for no
    // other workstation's save, so that a save after it waits alone; and it is no save, so a
    // cut one is written again rather than settled and told as a save.
    write(employeeCode, remarks, db::Writing::Remark);
}

bool clsPatients::Close_LogFile(const QString& employeeCode, const QString& remarks) const {
    // The last chance for the remarks kept so far: this one waits its turn like a save, and
    // what it cannot write is told by the caller, once, and dropped.
    const auto dropped = qScopeGuard([&employeeCode] {
        unwritten().remove(employeeCode);
        lastTried().remove(employeeCode);
    });
    return write(employeeCode, remarks, db::Writing::WaitedRemark);
}

} // namespace app
