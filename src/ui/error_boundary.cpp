#include "ui/error_boundary.h"

#include "db/db_error.h"
#include "ui/prompts.h"

namespace ui {

bool guarded(const std::function<void()>& handler, const QString& title) {
    for (;;) {
        try {
            handler();
            return true;
        } catch (const db::DbError& e) {
            if (e.kind() != db::DbError::Kind::Busy) {
                message(title, e.message(), Icon::Critical);
                return false;
            }
            // Rolled back on the way out: a retry starts the whole of it afresh. The engine's
            // words add nothing the clerk could act on.
            const QString text =
                QStringLiteral("Another workstation holds the data, so nothing of this was saved: "
                               "Retry to try again, or Cancel to give up.");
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

} // namespace ui
