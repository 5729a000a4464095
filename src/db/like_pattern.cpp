/*
 * Backslash is escaped first, so the backslashes added before % and _ are not doubled.
 */
#include "db/like_pattern.h"

namespace db {

QString likeLiteral(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped;
}

} // namespace db
