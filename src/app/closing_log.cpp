/*
 * Records the session's last remark through the patient records, then closes its log row, and
 * turns either failure into one error raised inside the error boundary.
 */
#include "app/closing_log.h"

#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/session_log.h"
#include "db/db_error.h"
#include "ui/error_boundary.h"

namespace app {

void closeTheSessionsLog(const QString& lastRemark, const LogClosingWords& words) {
    const bool logged = gPatients.Close_LogFile(gEmployeeCode, lastRemark);
    const QString lastActions = QStringLiteral("the log of %1 last actions").arg(words.whose);
    ui::guarded([&] {
        try {
            closeSessionLog(session(), gEmployeeCode, gLogSequence);
        } catch (const db::DbError& e) {
            // With the exit words, an unrecorded remark and a failed close give "The program
            // closes, but the database did not record this logout nor the log of your last
            // actions." followed by the database's message.
            throw db::DbError(QStringLiteral("%1, but the database did not record %2%3.\n\n")
                                      .arg(words.goesOn, words.logOut,
                                           logged ? QString() : QStringLiteral(" nor ") + lastActions) +
                                  e.message(),
                              e.statement(), e.kind());
        }
        if (!logged)
            throw db::DbError(QStringLiteral("%1, but the database did not record %2.")
                                  .arg(words.goesOn, lastActions));
    });
}

} // namespace app
