#include "ui/error_boundary.h"

#include "db/db_error.h"
#include "ui/prompts.h"

#include <QDebug>

namespace ui {

void showError(const QString& title, const QString& text) {
    qCritical().noquote() << QStringLiteral("%1: %2").arg(title, text);
    message(title, text, Icon::Critical);
}

bool guarded(const std::function<void()>& handler, const QString& title) {
    try {
        handler();
        return true;
    } catch (const db::DbError& e) {
        showError(title, e.message());
    } catch (const std::exception& e) {
        showError(title, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showError(title, QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

} // namespace ui
