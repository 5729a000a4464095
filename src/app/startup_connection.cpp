/*
 * Opens the session's connection, retrying for as long as the clerk asks. Each attempt runs under
 * a busy cursor with the given patience. A busy error is shown with Retry and Cancel; any other
 * error propagates. Once the connection is open, its busy wait is raised to the default option's
 * value. Its opening notes are then logged and shown one by one before it is returned.
 */
#include "app/startup_connection.h"

#include "app/application_title.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"

#include <QDebug>

namespace app {

std::unique_ptr<db::Connection> openWhenFree(const Opener& open, int patienceMs) {
    for (;;) {
        QString held;
        std::unique_ptr<db::Connection> connection;
        {
            // Scoped so that the busy cursor is gone before any message box appears.
            const ui::BusyCursor busy;
            try {
                connection = open(patienceMs);
                connection->setBusyTimeout(db::OpenOptions{}.busyTimeoutMs);
            } catch (const db::DbError& e) {
                if (e.kind() != db::DbError::Kind::Busy)
                    throw;
                held = e.message();
            }
        }
        if (connection) {
            for (const QString& note : connection->openingNotes()) {
                qWarning().noquote() << note;
                ui::message(applicationTitle(), note, ui::Icon::Warning);
            }
            return connection;
        }
        const QString text =
            QStringLiteral("Another workstation holds the database, so the program cannot go "
                           "on yet.\n\n%1\n\nRetry to wait for it again, or Cancel to give up.")
                .arg(held);
        qWarning().noquote() << text;
        if (ui::message(applicationTitle(), text, ui::Icon::Warning, ui::Buttons::RetryCancel) !=
            ui::Answer::Retry)
            return nullptr;
    }
}

} // namespace app
