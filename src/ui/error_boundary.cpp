/*
 * Runs handlers inside a loop that turns every thrown failure into a message box and a false
 * result. It retries only when the data layer reports the data busy and the clerk picks Retry. Two
 * text helpers word a failed read or save for the clerk, preferring the data layer's own
 * clerk-worded message when the error carries one.
 */
#include "ui/error_boundary.h"

#include "db/db_error.h"
#include "ui/prompts.h"

#include <optional>

namespace ui {

bool guarded(const std::function<void()>& handler, const QString& title) {
    // Only a Busy error answered with Retry goes round again; every other path returns.
    for (;;) {
        try {
            handler();
            return true;
        } catch (const db::DbError& e) {
            // News of an earlier save, not a failure of this one.
            if (e.kind() == db::DbError::Kind::StoredEarlier) {
                message(QStringLiteral("Information"), e.message(), Icon::Information);
                return false;
            }
            if (e.kind() != db::DbError::Kind::Busy) {
                message(title, e.message(), Icon::Critical);
                return false;
            }
            // Rolled back on the way out: a retry starts the whole of it afresh. The engine's
            // words add nothing the clerk could act on.
            const QString text =
                QStringLiteral("Another workstation holds the data, so %1: Retry to try again, or "
                               "Cancel to give up.")
                    .arg(e.ofRead() ? QStringLiteral("it could not be read")
                                    : QStringLiteral("nothing of this was saved"));
            // Any answer other than Retry gives up and returns false.
            if (message(title, text, Icon::Warning, Buttons::RetryCancel) != Answer::Retry)
                return false;
        } catch (const std::exception& e) {
            message(title, QString::fromLocal8Bit(e.what()), Icon::Critical);
            return false;
        } catch (...) {
            message(title, QStringLiteral("An unexpected error occurred."), Icon::Critical);
            return false;
        }
    }
}

namespace {

// The data layer's own account of a failure, where it gave one.
std::optional<QString> clerkWords(const std::exception& failure) {
    // The cast yields null for exceptions that are not DbError, which then fall back to the
    // generic text.
    const auto* dbError = dynamic_cast<const db::DbError*>(&failure);
    if (dbError && dbError->wording() == db::DbError::Wording::Clerk)
        return dbError->message();
    return std::nullopt;
}

} // namespace

QString readFailureText(const std::exception& failure) {
    return clerkWords(failure).value_or(
        QStringLiteral("The list could not be read from the database. Try again; should it fail "
                       "again, call the system administrator."));
}

QString saveFailureText(const std::exception& failure) {
    if (const std::optional<QString> words = clerkWords(failure))
        return *words;
    // When the message is not worded for the clerk, a DbError's own message is still preferred
    // over what(), which is used only for other exceptions.
    const auto* dbError = dynamic_cast<const db::DbError*>(&failure);
    QString words = dbError ? dbError->message() : QString::fromLocal8Bit(failure.what());
    words = words.trimmed();
    // Trailing points are stripped so the joined text has exactly one between the parts: "Disk
    // full.." becomes "Disk full. Data is not successfully saved. Please try again."
    while (words.endsWith(QLatin1Char('.')))
        words.chop(1);
    const QString notSaved = QStringLiteral("Data is not successfully saved. Please try again.");
    return words.isEmpty() ? notSaved : words + QStringLiteral(". ") + notSaved;
}

} // namespace ui
