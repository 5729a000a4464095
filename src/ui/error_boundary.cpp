#include "ui/error_boundary.h"

#include "db/db_error.h"
#include "ui/prompts.h"

namespace ui {

bool guarded(const std::function<void()>& handler, const QString& title) {
    try {
        handler();
        return true;
    } catch (const db::DbError& e) {
        message(title, e.message(), Icon::Critical);
    } catch (const std::exception& e) {
        message(title, QString::fromLocal8Bit(e.what()), Icon::Critical);
    } catch (...) {
        message(title, QStringLiteral("An unexpected error occurred."), Icon::Critical);
    }
    return false;
}

} // namespace ui
