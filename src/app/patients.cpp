#include "app/patients.h"

#include "app/program_state.h"
#include "app/session.h"
#include "app/session_log.h"
#include "db/connection.h"
#include "db/db_error.h"

#include <QList>
#include <QScopeGuard>
#include <optional>

namespace app {

const clsPatients gPatients;

namespace {

// What a row of the log is owed: remarks no write could append yet and, for a row handed over
// at a stand-by, its close as of the time its user left.
struct Owed {
    QString employeeCode;
    int sequence = 0;
    QString remarks;
    std::optional<QDateTime> leftAt;
    // How much of it went out in the last write, which failed: a COMMIT left unanswered may
    // have stored it after all.
    qsizetype remarksSent = 0;
    bool closeSent = false;
};

// In the order the rows were first owed.
QList<Owed>& owed() {
    static QList<Owed> rows;
    return rows;
}

Owed& owedTo(const QString& employeeCode, int sequence) {
    for (Owed& row : owed())
        if (row.employeeCode == employeeCode && row.sequence == sequence)
            return row;
    Owed row;
    row.employeeCode = employeeCode;
    row.sequence = sequence;
    owed().append(row);
    return owed().last();
}

// The last write that failed was stored after all: what it sent is owed no more.
void forgetSent() {
    for (Owed& row : owed())
        row.remarks.remove(0, row.remarksSent);
    owed().removeIf([](const Owed& row) { return row.closeSent; });
}

void append(db::Connection& c, const QString& employeeCode, int sequence, const QString& remarks) {
    c.call(QStringLiteral("Billing..sp_Billing_AppendLogRemarks"),
           {employeeCode, remarks, sequence});
}

// Writes what the log is owed, with `remarks` for the employee's row of the session (closed
// after them when its user left at `leftAt`), in a transaction of its own; what could not be
// written, whatever failed, is kept for the next. Whether it was written; a failure not the
// database's (what a statement's wait ran) is thrown on.
bool write(const QString& employeeCode, const QString& remarks, db::Writing how,
           const std::optional<QDateTime>& leftAt = std::nullopt) {
    db::Connection& c = session();
    Owed& own = owedTo(employeeCode, gLogSequence);
    own.remarks += remarks;
    if (leftAt)
        own.leftAt = leftAt;
    try {
        if (c.cutRemarkStored().value_or(false))
            forgetSent();
        for (Owed& row : owed()) {
            row.remarksSent = row.remarks.size();
            row.closeSent = row.leftAt.has_value();
        }
        auto tx = c.transaction(how);
        for (const Owed& row : std::as_const(owed())) {
            if (!row.remarks.isEmpty())
                append(c, row.employeeCode, row.sequence, row.remarks);
            // The row handed over now takes the server's clock, as every close does; one kept
            // from an earlier write keeps the time its user left, however late it is written.
            if (row.leftAt)
                closeSessionLog(c, row.employeeCode, row.sequence,
                                &row == &own && leftAt ? QDateTime() : *row.leftAt);
        }
        tx.commit();
        owed().clear();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

} // namespace

void clsPatients::Update_LogFile(const QString& employeeCode, const QString& remarks) const {
    db::Connection& c = session();
    // Inside a caller's save the remark is part of it, and so is its failure.
    if (c.inTransaction()) {
        append(c, employeeCode, gLogSequence, remarks);
        return;
    }
    // A remark records a click whose own work tells of the database's trouble, once: it shows
    // no message of its own, and one that cannot be written goes with the next. It waits for no
    // other workstation's save, so that a save after it waits alone; and it is no save, so a
    // cut one is written again rather than settled and told as a save.
    write(employeeCode, remarks, db::Writing::Remark);
}

bool clsPatients::Close_LogFile(const QString& employeeCode, const QString& remarks) const {
    // The last chance for what the log is owed: this one waits its turn like a save, and what
    // it cannot write is told by the caller, once, and dropped.
    const auto dropped = qScopeGuard([] { owed().clear(); });
    return write(employeeCode, remarks, db::Writing::WaitedRemark);
}

bool clsPatients::HandOver_LogFile(const QString& employeeCode, const QString& remarks,
                                   const QDateTime& leftAt) const {
    // The program goes on: what cannot be written now goes with the next remark, the row's
    // close after its remarks.
    return write(employeeCode, remarks, db::Writing::WaitedRemark, leftAt);
}

} // namespace app
