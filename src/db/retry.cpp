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
    if (error.kind() != DbError::Kind::Conflict || c.inTransaction())
        return false;
    if (attempt >= kSaveAttempts) {
        QString detail = error.message();
        if (detail.startsWith(saveFailed()))
            detail.remove(0, saveFailed().size());
        throw DbError(saveFailed() + QStringLiteral("Other workstations were saving the same "
                                                    "records at the same moment (%1). Save "
                                                    "again.")
                                         .arg(detail),
                      error.statement(), DbError::Kind::Conflict);
    }
    // Two saves that met once would meet again if both came back at once.
    QThread::msleep(attempt * 10 + QRandomGenerator::global()->bounded(20));
    return true;
}

} // namespace db
