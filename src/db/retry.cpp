#include "db/retry.h"

#include "db/connection.h"

#include <QRandomGenerator>
#include <QThread>

namespace db {

namespace {

const QString& saveFailed() {
    static const QString text = QStringLiteral("The save failed and nothing of it was stored. ");
    return text;
}

} // namespace

bool mayRunAgain(Connection& c, const DbError& error, int attempt) {
    if (c.inTransaction())
        return false;
    // A save cut by the server's restart runs again on the new session, but not for ever.
    if (error.kind() == DbError::Kind::Lost)
        return attempt < kSaveAttempts;
    if (error.kind() != DbError::Kind::Conflict)
        return false;
    if (attempt >= kSaveAttempts) {
        QString detail = error.message();
        if (detail.startsWith(saveFailed()))
            detail.remove(0, saveFailed().size());
        throw DbError(saveFailed() + QStringLiteral("Other workstations were saving the same "
                                                    "records at the same moment (%1). Save "
                                                    "again.")
                                         .arg(detail),
                      error.statement(), DbError::Kind::Conflict, DbError::Wording::Clerk);
    }
    // Two saves that met once would meet again if both came back at once.
    QThread::msleep(attempt * 10 + QRandomGenerator::global()->bounded(20));
    return true;
}

} // namespace db
